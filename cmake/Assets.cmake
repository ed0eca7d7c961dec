# The asset pipeline: everything the game loads is built into ${SOULGATE_ASSET_DIR}.
#   assets/**/*.json           copied, same relative path
#   assets/art/**/NAME.svg     baked to sprites/<same subpath>/NAME.png by rsvg-convert; an optional
#                              NAME.size beside it ("W H") sets the pixel size, else the SVG's own size;
#                              then made small by tools/bake/optimise_png (pngquant, else optipng)
#   assets/art/atlas.json      atlas pages: the sprites it lists are baked into the build tree instead,
#                              packed by tools/atlas (built first) into sprites/atlas/PAGE.png, each page
#                              made small as a whole, with the index sprites/atlas.json; such a sprite
#                              ships only on its page
#   assets/audio/**/NAME.wav   encoded to audio/<same subpath>/NAME.ogg (Ogg Vorbis, oggenc)
#   assets/music/**/NAME.json  a song file, rendered by the synth (tools/synth, built first as part of
#                              this build) to a WAV in the build tree, encoded to audio/.../NAME.ogg
#   DejaVuSans.ttf             cut down to the characters the game can show (tools/bake/font_chars.py,
#                              pyftsubset) into fonts/, with its licence text
# Scenes name clips without an extension ("gate_intro"), so the game loads whatever the pipeline makes.
# Every file is its own build step, so an edit rebuilds only what it touched.
# assets/CMakeLists.txt calls soulgate_add_assets(); the game and the tests depend on its target.
# soulgate_add_needed_files() then loads the shipped scenes with the game's own loader: a scene naming a
# missing asset fails the build, and needed-files.txt lists what the game checks for at start-up.

if(NOT SOULGATE_ASSET_DIR)
  message(FATAL_ERROR "Set SOULGATE_ASSET_DIR before include(cmake/Assets.cmake).")
endif()

# The tools that bake the assets, each with the Debian package that has it (tools/deps installs them).
foreach(tool_package IN ITEMS "RSVG_CONVERT rsvg-convert librsvg2-bin" "OGGENC oggenc vorbis-tools"
                              "PNGQUANT pngquant pngquant" "OPTIPNG optipng optipng"
                              "PYFTSUBSET pyftsubset fonttools" "PYTHON3 python3 python3")
  separate_arguments(tool_package)
  list(GET tool_package 0 var)
  list(GET tool_package 1 program)
  list(GET tool_package 2 package)
  find_program(${var} ${program})
  if(NOT ${var})
    message(FATAL_ERROR "${program} not found: the assets are baked at build time. "
                        "Install the Debian package ${package} (tools/deps does).")
  endif()
endforeach()
set(SOULGATE_BAKE_TOOLS ${CMAKE_CURRENT_LIST_DIR}/../tools/bake)
# Vorbis quality, -1 to 10: 4 keeps the synth's bright leads clean at about a twentieth of the WAV.
set(SOULGATE_OGG_QUALITY 4 CACHE STRING "oggenc quality of the game's music and sound effects")

# The synth runs on the build machine while the build goes on, like rsvg-convert; its rendering code
# is also the library soulgate_synth, for the tests.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/synth ${CMAKE_BINARY_DIR}/tools/synth)
# So does the atlas packer; its packing code is the library soulgate_atlas.
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools/atlas ${CMAKE_BINARY_DIR}/tools/atlas)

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
# With RAW as a fifth argument the picture stays as rsvg-convert made it: an atlas page is made small as
# a whole.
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
  if(ARGV3 STREQUAL "RAW")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
      COMMAND "${RSVG_CONVERT}" ${size_args} -f png -o "${output}.raw" "${svg}"
      COMMAND ${CMAKE_COMMAND} -E rename "${output}.raw" "${output}"
      DEPENDS ${depends}
      COMMENT "Baking ${shown}"
      VERBATIM)
    set(${outputs_var} ${${outputs_var}} "${output}" PARENT_SCOPE)
    return()
  endif()
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND "${RSVG_CONVERT}" ${size_args} -f png -o "${output}.raw" "${svg}"
    COMMAND "${SOULGATE_BAKE_TOOLS}/optimise_png" "${output}.raw" "${output}"
    COMMAND ${CMAKE_COMMAND} -E rm -f "${output}.raw"
    DEPENDS ${depends} "${SOULGATE_BAKE_TOOLS}/optimise_png"
    COMMENT "Baking ${shown}"
    VERBATIM)
  set(${outputs_var} ${${outputs_var}} "${output}" PARENT_SCOPE)
endfunction()

# Encodes one WAV to the Ogg Vorbis file `output`, through a temporary file so that a failed encode
# leaves nothing behind.
function(_soulgate_encode_wav wav output outputs_var)
  get_filename_component(dir "${output}" DIRECTORY)
  file(RELATIVE_PATH shown "${SOULGATE_ASSET_DIR}" "${output}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND "${OGGENC}" --quiet -q ${SOULGATE_OGG_QUALITY} -o "${output}.tmp" "${wav}"
    COMMAND ${CMAKE_COMMAND} -E rename "${output}.tmp" "${output}"
    DEPENDS "${wav}"
    COMMENT "Encoding ${shown}"
    VERBATIM)
  set(${outputs_var} ${${outputs_var}} "${output}" PARENT_SCOPE)
endfunction()

# Renders one song file to the WAV `output` in the build tree. The synth writes through a temporary
# file, so a failed render leaves no WAV behind; a bad song stops the build with a message naming the
# file and the note.
function(_soulgate_render_song song output)
  get_filename_component(dir "${output}" DIRECTORY)
  file(RELATIVE_PATH shown "${CMAKE_BINARY_DIR}" "${output}")
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND synth "${song}" "${output}"
    DEPENDS "${song}" synth
    COMMENT "Rendering ${shown}"
    VERBATIM)
endfunction()

# Cuts the font down to the characters that `sources` can show, into `output`.
function(_soulgate_subset_font font output sources outputs_var)
  get_filename_component(dir "${output}" DIRECTORY)
  set(chars "${CMAKE_BINARY_DIR}/font_chars.txt")
  file(RELATIVE_PATH shown "${SOULGATE_ASSET_DIR}" "${output}")
  add_custom_command(
    OUTPUT "${chars}"
    COMMAND "${PYTHON3}" "${SOULGATE_BAKE_TOOLS}/font_chars.py" "${chars}" ${sources}
    DEPENDS ${sources} "${SOULGATE_BAKE_TOOLS}/font_chars.py"
    COMMENT "Listing the characters the game shows"
    VERBATIM)
  add_custom_command(
    OUTPUT "${output}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND "${PYFTSUBSET}" "${font}" "--text-file=${chars}" "--drop-tables+=FFTM"
            "--output-file=${output}.tmp"
    COMMAND ${CMAKE_COMMAND} -E rename "${output}.tmp" "${output}"
    DEPENDS "${font}" "${chars}"
    COMMENT "Font ${shown}"
    VERBATIM)
  set(${outputs_var} ${${outputs_var}} "${output}" PARENT_SCOPE)
endfunction()

# Reads the atlas pages of `config` (see assets/art/atlas.json) into `pages_var` (the page names) and, for
# each page P, _soulgate_atlas_P (its sprite names) and _soulgate_atlas_P_quality, in the caller's scope.
# A sprite on two pages or with no SVG stops the configure, naming it.
function(_soulgate_read_atlas config art_dir pages_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${config}")
  file(READ "${config}" text)
  string(JSON page_count ERROR_VARIABLE error LENGTH "${text}" pages)
  if(error)
    message(FATAL_ERROR "${config}: ${error}")
  endif()
  set(pages "")
  set(all "")
  math(EXPR last "${page_count} - 1")
  foreach(i RANGE ${last})
    string(JSON page GET "${text}" pages ${i} name)
    string(JSON quality ERROR_VARIABLE no_quality GET "${text}" pages ${i} quality)
    if(no_quality)
      set(quality "")
    endif()
    string(JSON sprite_count LENGTH "${text}" pages ${i} sprites)
    set(sprites "")
    if(sprite_count GREATER 0)
      math(EXPR last_sprite "${sprite_count} - 1")
      foreach(k RANGE ${last_sprite})
        string(JSON sprite GET "${text}" pages ${i} sprites ${k})
        if(sprite IN_LIST all)
          message(FATAL_ERROR "${config}: sprite \"${sprite}\" is on two pages.")
        endif()
        if(NOT EXISTS "${art_dir}/${sprite}.svg")
          message(FATAL_ERROR "${config}: page \"${page}\" lists \"${sprite}\", which has no "
                              "${art_dir}/${sprite}.svg.")
        endif()
        list(APPEND sprites "${sprite}")
        list(APPEND all "${sprite}")
      endforeach()
    endif()
    list(APPEND pages "${page}")
    set(_soulgate_atlas_${page} "${sprites}" PARENT_SCOPE)
    set(_soulgate_atlas_${page}_quality "${quality}" PARENT_SCOPE)
  endforeach()
  set(${pages_var} "${pages}" PARENT_SCOPE)
  set(_soulgate_atlas_all "${all}" PARENT_SCOPE)
endfunction()

# Packs the atlas pages of `config` from sprites baked raw under `raw_dir` (see tools/atlas): the raw pages
# go to the build tree, each is then made small into sprites/atlas/, and the index to sprites/atlas.json.
function(_soulgate_pack_atlas config raw_dir pages raw_sprites outputs_var)
  set(page_dir "${CMAKE_BINARY_DIR}/atlas-pages")
  set(index "${SOULGATE_ASSET_DIR}/sprites/atlas.json")
  set(raw_pages "")
  foreach(page IN LISTS pages)
    list(APPEND raw_pages "${page_dir}/${page}.png")
  endforeach()
  add_custom_command(
    OUTPUT ${raw_pages} "${index}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${SOULGATE_ASSET_DIR}/sprites"
    COMMAND atlas "${config}" "${raw_dir}" "${page_dir}" "${index}"
    DEPENDS atlas "${config}" ${raw_sprites}
    COMMENT "Packing the atlas pages"
    VERBATIM)
  set(outputs ${${outputs_var}} "${index}")
  foreach(page IN LISTS pages)
    set(output "${SOULGATE_ASSET_DIR}/sprites/atlas/${page}.png")
    add_custom_command(
      OUTPUT "${output}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${SOULGATE_ASSET_DIR}/sprites/atlas"
      COMMAND "${SOULGATE_BAKE_TOOLS}/optimise_png" "${page_dir}/${page}.png" "${output}"
              ${_soulgate_atlas_${page}_quality}
      DEPENDS "${page_dir}/${page}.png" "${SOULGATE_BAKE_TOOLS}/optimise_png"
      COMMENT "Atlas page sprites/atlas/${page}.png"
      VERBATIM)
    list(APPEND outputs "${output}")
  endforeach()
  set(${outputs_var} ${outputs} PARENT_SCOPE)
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
  # Neither is the list of atlas pages.
  set(atlas_config "${source_dir}/art/atlas.json")
  list(REMOVE_ITEM json_files "${atlas_config}")
  foreach(source IN LISTS json_files)
    file(RELATIVE_PATH rel "${source_dir}" "${source}")
    _soulgate_copy_asset("${source}" "${SOULGATE_ASSET_DIR}/${rel}" outputs)
  endforeach()
  foreach(wav IN LISTS wav_files)
    file(RELATIVE_PATH rel "${source_dir}/audio" "${wav}")
    string(REGEX REPLACE "\\.wav$" ".ogg" rel "${rel}")
    _soulgate_encode_wav("${wav}" "${SOULGATE_ASSET_DIR}/audio/${rel}" outputs)
  endforeach()

  foreach(song IN LISTS song_files)
    file(RELATIVE_PATH rel "${source_dir}/music" "${song}")
    string(REGEX REPLACE "\\.json$" "" rel "${rel}")
    # Two sources for one file would be two rules for one output; say which two.
    if(EXISTS "${source_dir}/audio/${rel}.wav")
      message(FATAL_ERROR "${song} and ${source_dir}/audio/${rel}.wav both make audio/${rel}.ogg; "
                          "remove or rename one of them.")
    endif()
    set(wav "${CMAKE_BINARY_DIR}/rendered-audio/${rel}.wav")
    _soulgate_render_song("${song}" "${wav}")
    _soulgate_encode_wav("${wav}" "${SOULGATE_ASSET_DIR}/audio/${rel}.ogg" outputs)
  endforeach()

  set(atlas_pages "")
  set(_soulgate_atlas_all "")
  if(EXISTS "${atlas_config}")
    _soulgate_read_atlas("${atlas_config}" "${source_dir}/art" atlas_pages)
  endif()
  set(atlas_raw_dir "${CMAKE_BINARY_DIR}/atlas-sprites")
  set(atlas_raw_sprites "")
  file(GLOB_RECURSE svg_files CONFIGURE_DEPENDS "${source_dir}/art/*.svg")
  foreach(svg IN LISTS svg_files)
    file(RELATIVE_PATH rel "${source_dir}/art" "${svg}")
    string(REGEX REPLACE "\\.svg$" "" name "${rel}")
    if(name IN_LIST _soulgate_atlas_all)
      _soulgate_bake_svg("${svg}" "${atlas_raw_dir}/${name}.png" atlas_raw_sprites RAW)
    else()
      _soulgate_bake_svg("${svg}" "${SOULGATE_ASSET_DIR}/sprites/${name}.png" outputs)
    endif()
  endforeach()
  if(atlas_pages)
    _soulgate_pack_atlas("${atlas_config}" "${atlas_raw_dir}" "${atlas_pages}" "${atlas_raw_sprites}" outputs)
  endif()

  # A size file with no SVG of the same name is most likely a typo; say so rather than ignore it.
  file(GLOB_RECURSE size_files CONFIGURE_DEPENDS "${source_dir}/art/*.size")
  foreach(size_file IN LISTS size_files)
    string(REGEX REPLACE "\\.size$" ".svg" svg "${size_file}")
    if(NOT EXISTS "${svg}")
      message(WARNING "${size_file} has no SVG beside it (${svg}); it is ignored.")
    endif()
  endforeach()

  # Every text the game shows is in the scenes or made by its code.
  file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS "${source_dir}/scenes/*.json" "${source_dir}/templates/*.json"
       "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
  _soulgate_subset_font("${SOULGATE_FONT_FILE}" "${SOULGATE_ASSET_DIR}/fonts/DejaVuSans.ttf" "${text_sources}"
                        outputs)
  if(EXISTS "${SOULGATE_FONT_LICENSE}")
    _soulgate_copy_asset("${SOULGATE_FONT_LICENSE}" "${SOULGATE_ASSET_DIR}/fonts/DejaVuSans.LICENSE" outputs)
  endif()

  _soulgate_remove_stale_assets("${outputs}")
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()

# Creates the target `target` that writes ${SOULGATE_ASSET_DIR}/needed-files.txt with the program
# `lister` (tools/assetlist) once the assets under `source_dir` are built: it loads every shipped scene
# (build index below 100) as the game does, fails the build naming the scene, object and field of a
# missing asset, and lists every file those scenes and the texts need. It runs again whenever a scene
# or template, the lister, or the set of assets (a new configure) changes.
function(soulgate_add_needed_files target lister assets_target source_dir)
  set(list_file "${SOULGATE_ASSET_DIR}/needed-files.txt")
  file(GLOB_RECURSE scene_files CONFIGURE_DEPENDS "${source_dir}/scenes/*.json" "${source_dir}/templates/*.json")
  add_custom_command(
    OUTPUT "${list_file}"
    COMMAND ${lister} "${SOULGATE_ASSET_DIR}" "${list_file}"
    DEPENDS ${lister} ${scene_files} "${CMAKE_BINARY_DIR}/soulgate_assets.manifest"
    COMMENT "Checking the shipped scenes' assets"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS "${list_file}")
  add_dependencies(${target} ${assets_target})
endfunction()
