# The game finds its assets from where its program lies, so this layout holds under any prefix.
install(TARGETS kestrune DESTINATION bin)
install(DIRECTORY "${KESTRUNE_ASSETS_DIR}/" DESTINATION share/kestrune/assets REGEX "/\\.[^/]*$" EXCLUDE)
install(FILES "${KESTRUNE_ASSETS_DIR}/icon/kestrune.png" DESTINATION share/icons/hicolor/256x256/apps)
install(FILES packaging/kestrune.desktop DESTINATION share/applications)
