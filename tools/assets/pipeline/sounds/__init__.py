"""From recipes to sounds. docs/sounds.md describes the language."""
