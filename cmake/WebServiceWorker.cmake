# Writes ${SITE}/page.js from ${PAGE} with the sizes of the files the page downloads before the game
# starts (for its progress bar), then ${SITE}/sw.js from ${TEMPLATE}: the service worker caches every
# file of the site (compressed copies aside, which the server picks itself), each with its SHA-256, under
# a version that is a hash of their contents, so a changed game replaces the cached one. Run with cmake -P at the end of the
# web build.
set(sizes "")
foreach(name soulgate.js soulgate.wasm soulgate.data)
  file(SIZE ${SITE}/${name} size)
  string(APPEND sizes "${sizes_comma}\"${name}\": ${size}")
  set(sizes_comma ", ")
endforeach()
set(SITE_SIZES "{${sizes}}")
# Its lines of comment only stay in the source: a first visit need not download them.
file(READ ${PAGE} page_text)
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" page_text "${page_text}")
file(WRITE ${SITE}/page.js.in "${page_text}")
configure_file(${SITE}/page.js.in ${SITE}/page.js @ONLY)
file(REMOVE ${SITE}/page.js.in)

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(FILTER files EXCLUDE REGEX "\\.(gz|br|tmp)$")
list(FILTER files EXCLUDE REGEX "(^|/)\\.")
# The install dialog's pictures and the installed app's large icons are the browser's to fetch when it
# installs the game (it keeps the icons itself); the page shows only the small one.
list(FILTER files EXCLUDE REGEX "^(screenshot-|icon-192|icon-512|icon-maskable-)")
list(SORT files)
set(digest "")
file(SHA256 ${SITE}/index.html page_hash)
set(list "[\"./\", \"${page_hash}\"]")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND digest "${name} ${hash}\n")
  string(APPEND list ",\n  [\"${name}\", \"${hash}\"]")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 SITE_VERSION)
set(SITE_FILES "${list}")
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
