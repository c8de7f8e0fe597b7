"""The asset build: sheets become pictures, recipes become sounds, level rows become tables."""
