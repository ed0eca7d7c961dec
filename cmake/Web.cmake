# The browser build (configured with emcmake; tools/web does it all): the game as WebAssembly and
# WebGL 2, its assets from a native build, and a page of our own (web/) with a manifest, icons and a
# service worker. Everything a visit downloads goes to ${CMAKE_BINARY_DIR}/site.
#   SOULGATE_WEB_PREFIX  the libraries built for the web by tools/webdeps (SDL2, SDL2_ttf, SDL2_mixer,
#                        SDL2_image, freetype; glm and nlohmann-json headers)
#   SOULGATE_WEB_ASSETS  the assets folder of a native release install (no development scenes): the art
#                        is baked and the music rendered and encoded by programs that run on the build
#                        machine, so the web build packs their output

set(SOULGATE_WEB_PREFIX "" CACHE PATH "The web libraries' prefix (tools/webdeps prints it)")
set(SOULGATE_WEB_ASSETS "" CACHE PATH "A native release install's assets folder")
if(NOT IS_DIRECTORY "${SOULGATE_WEB_PREFIX}/lib/cmake/SDL2")
  message(FATAL_ERROR "SOULGATE_WEB_PREFIX (\"${SOULGATE_WEB_PREFIX}\") holds no web build of SDL2: "
                      "build the web with tools/web, which makes it.")
endif()
if(NOT IS_DIRECTORY "${SOULGATE_WEB_ASSETS}/scenes")
  message(FATAL_ERROR "SOULGATE_WEB_ASSETS (\"${SOULGATE_WEB_ASSETS}\") is no built assets folder: "
                      "build the web with tools/web, which makes it.")
endif()

# Emscripten's sysroot has an SDL2 package of its own that asks for a port (a download): ours comes first.
list(PREPEND CMAKE_FIND_ROOT_PATH "${SOULGATE_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${SOULGATE_WEB_PREFIX}")
find_package(SDL2 CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# SDL2_image reads PNG with the stb_image it bundles, but its package still asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)

# Optimised for size, as a first visit downloads the code: measured, 4 % smaller than -O3 once
# compressed.
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
add_link_options($<$<CONFIG:Release>:-Oz>)
# -Oz inlines next to nothing, so each of glm's vector and matrix operators stays a call of its own,
# arguments through memory: a quarter of a frame's main-thread time went to them (matrix products of
# the draw list and the painters). Forced inline they cost 2.4 KB of compressed code and the frame's
# median drops by 40 %.
add_compile_definitions(GLM_FORCE_INLINE)
# Wasm exceptions: smaller and faster than emulated ones, and emscripten ships their libc++ prebuilt.
add_compile_options(-fwasm-exceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# The stand-in for <coroutine> (libc++ 14 has it only as <experimental/coroutine>).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-include)

# The names the native build gets from pkg-config and the system's CMake packages, for the same
# src/CMakeLists.txt. WebGL 2 needs no library: emscripten links it.
add_library(glm::glm INTERFACE IMPORTED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(glm::glm nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${SOULGATE_WEB_PREFIX}/include")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static
                                                SDL2_image::SDL2_image-static freetype SDL2::SDL2-static)
add_library(PkgConfig::GLES INTERFACE IMPORTED)

# The assets come ready from the native build.
add_custom_target(soulgate_assets)
add_subdirectory(src)

set(site ${CMAKE_BINARY_DIR}/site)
set_target_properties(soulgate PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${site} SUFFIX .js)
# CMake with Ninja mangles "$name" in link options, so this list goes through a file.
file(WRITE ${CMAKE_BINARY_DIR}/library_funcs.json "[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
target_link_options(soulgate PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,addRunDependency,removeRunDependency,FS
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library_funcs.json"
  --preload-file "${CMAKE_BINARY_DIR}/first-assets@/assets")
# The assets split in two (tools/websplit): what the first frame needs goes into the data package the
# game starts with; the other pictures and the sounds go into the site's assets/ folder, which the page
# fetches file by file after the first frame. The data package is made at link time: a changed, added or
# removed asset must split and link again. The list of files is rewritten only when it changes, so a
# removed one is noticed too.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS "${SOULGATE_WEB_ASSETS}/*")
list(JOIN web_assets "\n" web_asset_list)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/web_assets.list CONTENT "${web_asset_list}\n" @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/first-assets.stamp
  COMMAND ${CMAKE_SOURCE_DIR}/tools/websplit ${SOULGATE_WEB_ASSETS} ${CMAKE_BINARY_DIR}/first-assets ${site}/assets
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/first-assets.stamp
  DEPENDS ${web_assets} ${CMAKE_BINARY_DIR}/web_assets.list ${CMAKE_SOURCE_DIR}/tools/websplit
  COMMENT "Splitting the assets into the first frame's and the later ones" VERBATIM)
add_custom_target(soulgate_web_split DEPENDS ${CMAKE_BINARY_DIR}/first-assets.stamp)
add_dependencies(soulgate soulgate_web_split)
set_property(TARGET soulgate APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/first-assets.stamp)

# The page, its manifest and its icons (the gate of our own art on the sky, made small as the game's
# pictures are), then the service worker,
# whose file list and version come from what is in the site.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(page_sources ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest)
set(page_outputs "")
foreach(source IN LISTS page_sources)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${site}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${site}/${name}
    DEPENDS ${source} VERBATIM)
  list(APPEND page_outputs ${site}/${name})
endforeach()
set(icon_dir ${CMAKE_BINARY_DIR}/icon)
# name:svg:size: the page's own (the browser tab's), the installed app's, and the maskable one with the
# gate inside the safe circle a phone's crop keeps.
foreach(icon icon-48:icon:48 icon-192:icon:192 icon-512:icon:512 icon-maskable-512:icon-maskable:512)
  string(REPLACE ":" ";" parts ${icon})
  list(GET parts 0 name)
  list(GET parts 1 svg)
  list(GET parts 2 size)
  # Each icon is made in a folder of its own: the icons are made at once, and copies into one shared
  # folder would collide.
  set(dir ${icon_dir}/${name})
  add_custom_command(OUTPUT ${site}/${name}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir} ${site}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${svg}.svg ${CMAKE_SOURCE_DIR}/assets/art/ui/gate.svg
            ${dir}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -f png -o ${dir}/${name}.png ${dir}/${svg}.svg
    COMMAND ${CMAKE_SOURCE_DIR}/tools/bake/optimise_png ${dir}/${name}.png ${site}/${name}.png
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${svg}.svg ${CMAKE_SOURCE_DIR}/assets/art/ui/gate.svg
            ${CMAKE_SOURCE_DIR}/tools/bake/optimise_png VERBATIM)
  list(APPEND page_outputs ${site}/${name}.png)
endforeach()
# The install dialog's pictures of the game: frames of the gate and of home, kept with the page.
foreach(name screenshot-gate screenshot-home)
  add_custom_command(OUTPUT ${site}/${name}.png
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${name}.png ${site}/${name}.png
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${name}.png VERBATIM)
  list(APPEND page_outputs ${site}/${name}.png)
endforeach()
add_custom_command(OUTPUT ${site}/sw.js ${site}/page.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js.in
          -DPAGE=${CMAKE_SOURCE_DIR}/web/page.js -P ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  DEPENDS soulgate ${page_outputs} ${CMAKE_SOURCE_DIR}/web/sw.js.in ${CMAKE_SOURCE_DIR}/web/page.js
          ${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake
  VERBATIM)
add_custom_target(soulgate_site ALL DEPENDS ${site}/sw.js ${page_outputs})
