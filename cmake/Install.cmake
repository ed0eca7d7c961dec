# `cmake --install` lays out a tree that works wherever it is copied:
#   bin/soulgate                                   the game (stripped in a Release build)
#   share/soulgate/assets/                         its assets, found from the executable's own folder
#   share/applications/soulgate.desktop            the desktop's launcher entry
#   share/icons/hicolor/256x256/apps/soulgate.png  the icon, baked from assets/icon/soulgate.svg
# The development scenes (build index 100 and up, assets/scenes/dev with their sprites in sprites/dev)
# stay out of it unless SOULGATE_INSTALL_DEV_SCENES is on.
include(GNUInstallDirs)

option(SOULGATE_INSTALL_DEV_SCENES "Install the development scenes too" OFF)

# Symbols are for debugging the build tree; the shipped binary goes without.
set_property(TARGET soulgate APPEND PROPERTY LINK_OPTIONS $<$<CONFIG:Release,MinSizeRel>:-s>)

set(SOULGATE_ICON ${CMAKE_BINARY_DIR}/icon/soulgate.png)
add_custom_command(
  OUTPUT "${SOULGATE_ICON}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icon"
  COMMAND "${RSVG_CONVERT}" -w 256 -h 256 -f png -o "${SOULGATE_ICON}.raw" "${CMAKE_SOURCE_DIR}/assets/icon/soulgate.svg"
  COMMAND "${SOULGATE_BAKE_TOOLS}/optimise_png" "${SOULGATE_ICON}.raw" "${SOULGATE_ICON}"
  COMMAND ${CMAKE_COMMAND} -E rm -f "${SOULGATE_ICON}.raw"
  DEPENDS "${CMAKE_SOURCE_DIR}/assets/icon/soulgate.svg" "${SOULGATE_BAKE_TOOLS}/optimise_png"
  COMMENT "Baking the icon"
  VERBATIM)
add_custom_target(soulgate_icon ALL DEPENDS "${SOULGATE_ICON}")

install(TARGETS soulgate RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(SOULGATE_INSTALL_DEV_SCENES)
  install(DIRECTORY ${SOULGATE_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/soulgate/assets)
else()
  install(DIRECTORY ${SOULGATE_ASSET_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/soulgate/assets
          REGEX "/(scenes|sprites)/dev$" EXCLUDE)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/soulgate.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SOULGATE_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
