"""From SVG sheets to pictures. docs/pictures.md describes the format."""
