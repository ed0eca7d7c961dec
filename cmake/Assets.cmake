# The asset pipeline: everything the game loads is built into ${SOULGATE_ASSET_DIR}.
#   assets/**/*.json           copied, same relative path
#   assets/art/**/NAME.svg     baked to sprites/<same subpath>/NAME.png by rsvg-convert; an optional
#                              NAME.size beside it ("W H") sets the pixel size, else the SVG's own size
#   assets/audio/**/*.wav      copied, same relative path
#   assets/music/**/NAME.json  a song file, rendered to audio/<same subpath>/NAME.wav by the synth
#                              (tools/synth, built first as part of this build); not copied
#   DejaVuSans.ttf             copied from the system to fonts/, with its licence text
# Every file is its own build step, so an edit rebuilds only what it touched.
# assets/CMakeLists.txt calls soulgate_add_assets(); the game and the tests depend on its target.

if(NOT SOULGATE_ASSET_DIR)
  message(FATAL_ERROR "Set SOULGATE_ASSET_DIR before include(cmake/Assets.cmake).")
endif()

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert not found: the art is baked from SVG at build time. "
                      "Install the Debian package librsvg2-bin (tools/deps does).")
endif()

# The synth runs on the build machine while the build goes on, like rsvg-convert; its rendering code
# is also the library soulgate_synth, for the tests.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/synth ${CMAKE_BINARY_DIR}/tools/synth)

set(SOULGATE_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
    CACHE FILEPATH "The font shipped with the game as fonts/DejaVuSans.ttf")
set(SOULGATE_FONT_LICENSE /usr/share/doc/fonts-dejavu-core/copyright
    CACHE FILEPATH "The font's licence text, shipped as fonts/DejaVuSans.LICENSE when present")
if(NOT EXISTS "${SOULGATE_FONT_FILE}")
  message(FATAL_ERROR "Font ${SOULGATE_FONT_FILE} not found: install the Debian package fonts-dejavu-core "
                      "(tools/deps does), or point SOULGATE_FONT_FILE at DejaVuSans.ttf.")
endif()

# Copies one file to `output`. The copy keeps the source's time stamp, so the output is touched to
# make it newer than anything it was built from.
function(_soulgate_copy_asset source output outputs_var)
  get_filename_component(dir "${output}" DIRECTORY)
  file(RELATIVE_PATH shown "${SOULGATE_ASSET_DIR}" "${output}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND ${CMAKE_COMMAND} -E copy "${source}" "${output}"
    COMMAND ${CMAKE_COMMAND} -E touch "${output}"
    DEPENDS "${source}"
    COMMENT "Asset ${shown}"
    VERBATIM)
  set(${outputs_var} ${${outputs_var}} "${output}" PARENT_SCOPE)
endfunction()

# Reads an optional NAME.size override ("W H", whole pixels) into `args_var` as rsvg-convert options.
function(_soulgate_svg_size_args size_file args_var)
  set(${args_var} "" PARENT_SCOPE)
  if(NOT EXISTS "${size_file}")
    return()
  endif()
  # The size is read here, at configure time, so editing it must configure again.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${size_file}")
  file(READ "${size_file}" text)
  string(STRIP "${text}" text)
  if(NOT text MATCHES "^([0-9]+)[ \t\r\n]+([0-9]+)$" OR CMAKE_MATCH_1 EQUAL 0 OR CMAKE_MATCH_2 EQUAL 0)
    message(FATAL_ERROR "${size_file}: expected two whole numbers above zero, \"WIDTH HEIGHT\", "
                        "got \"${text}\".")
  endif()
  set(${args_var} -w ${CMAKE_MATCH_1} -h ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

# Bakes one SVG to `output` (written to a temporary file first, so a failed bake leaves no PNG behind).
function(_soulgate_bake_svg svg output outputs_var)
  get_filename_component(dir "${output}" DIRECTORY)
  get_filename_component(svg_dir "${svg}" DIRECTORY)
  get_filename_component(name "${svg}" NAME_WE)
  set(size_file "${svg_dir}/${name}.size")
  _soulgate_svg_size_args("${size_file}" size_args)
  set(depends "${svg}")
  if(size_args)
    list(APPEND depends "${size_file}")
  endif()
  file(RELATIVE_PATH shown "${SOULGATE_ASSET_DIR}" "${output}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND "${RSVG_CONVERT}" ${size_args} -f png -o "${output}.tmp" "${svg}"
    COMMAND ${CMAKE_COMMAND} -E rename "${output}.tmp" "${output}"
    DEPENDS ${depends}
    COMMENT "Baking ${shown}"
    VERBATIM)
  set(${outputs_var} ${${outputs_var}} "${output}" PARENT_SCOPE)
endfunction()

# Renders one song file to `output`. The synth writes through a temporary file, so a failed render
# leaves no WAV behind; a bad song stops the build with a message naming the file and the note.
function(_soulgate_render_song song output outputs_var)
  get_filename_component(dir "${output}" DIRECTORY)
  file(RELATIVE_PATH shown "${SOULGATE_ASSET_DIR}" "${output}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND synth "${song}" "${output}"
    DEPENDS "${song}" synth
    COMMENT "Rendering ${shown}"
    VERBATIM)
  set(${outputs_var} ${${outputs_var}} "${output}" PARENT_SCOPE)
endfunction()

# A build that no longer makes a file (its source was deleted or renamed) removes the old copy, so the
# game cannot keep loading an asset that is gone from the tree. Only files this pipeline made before,
# as listed in the manifest of the last configure, are ever removed.
function(_soulgate_remove_stale_assets outputs)
  set(manifest "${CMAKE_BINARY_DIR}/soulgate_assets.manifest")
  if(EXISTS "${manifest}")
    file(STRINGS "${manifest}" previous)
    foreach(old IN LISTS previous)
      string(FIND "${old}" "${SOULGATE_ASSET_DIR}/" at)
      if(at EQUAL 0 AND NOT old IN_LIST outputs)
        file(REMOVE "${old}")
      endif()
    endforeach()
  endif()
  list(JOIN outputs "\n" text)
  file(WRITE "${manifest}" "${text}\n")
endfunction()

# Creates the custom target `target` that builds every asset found under `source_dir`.
function(soulgate_add_assets target source_dir)
  set(outputs "")

  file(GLOB_RECURSE json_files CONFIGURE_DEPENDS "${source_dir}/*.json")
  file(GLOB_RECURSE wav_files CONFIGURE_DEPENDS "${source_dir}/audio/*.wav")
  # Song files are what the sounds are made from, not something the game loads.
  file(GLOB_RECURSE song_files CONFIGURE_DEPENDS "${source_dir}/music/*.json")
  if(song_files)
    list(REMOVE_ITEM json_files ${song_files})
  endif()
  foreach(source IN LISTS json_files wav_files)
    file(RELATIVE_PATH rel "${source_dir}" "${source}")
    _soulgate_copy_asset("${source}" "${SOULGATE_ASSET_DIR}/${rel}" outputs)
  endforeach()

  foreach(song IN LISTS song_files)
    file(RELATIVE_PATH rel "${source_dir}/music" "${song}")
    string(REGEX REPLACE "\\.json$" ".wav" rel "${rel}")
    # Two sources for one file would be two rules for one output; say which two.
    if(EXISTS "${source_dir}/audio/${rel}")
      message(FATAL_ERROR "${song} and ${source_dir}/audio/${rel} both make audio/${rel}; "
                          "remove or rename one of them.")
    endif()
    _soulgate_render_song("${song}" "${SOULGATE_ASSET_DIR}/audio/${rel}" outputs)
  endforeach()

  file(GLOB_RECURSE svg_files CONFIGURE_DEPENDS "${source_dir}/art/*.svg")
  foreach(svg IN LISTS svg_files)
    file(RELATIVE_PATH rel "${source_dir}/art" "${svg}")
    string(REGEX REPLACE "\\.svg$" ".png" rel "${rel}")
    _soulgate_bake_svg("${svg}" "${SOULGATE_ASSET_DIR}/sprites/${rel}" outputs)
  endforeach()

  # A size file with no SVG of the same name is most likely a typo; say so rather than ignore it.
  file(GLOB_RECURSE size_files CONFIGURE_DEPENDS "${source_dir}/art/*.size")
  foreach(size_file IN LISTS size_files)
    string(REGEX REPLACE "\\.size$" ".svg" svg "${size_file}")
    if(NOT EXISTS "${svg}")
      message(WARNING "${size_file} has no SVG beside it (${svg}); it is ignored.")
    endif()
  endforeach()

  _soulgate_copy_asset("${SOULGATE_FONT_FILE}" "${SOULGATE_ASSET_DIR}/fonts/DejaVuSans.ttf" outputs)
  if(EXISTS "${SOULGATE_FONT_LICENSE}")
    _soulgate_copy_asset("${SOULGATE_FONT_LICENSE}" "${SOULGATE_ASSET_DIR}/fonts/DejaVuSans.LICENSE" outputs)
  endif()

  _soulgate_remove_stale_assets("${outputs}")
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
