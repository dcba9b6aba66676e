# Completes the site after the game is linked (cmake -P, from WebSite.cmake): the page and its
# scripts from web/, the icons, the whole emoji face for on-demand fetching, and the service
# worker with the list of files to keep offline and a cache name made from their contents.
#   -DSITE=build/web/site -DWEB=web -DASSETS=assets -DEMOJI_FONT=/path/NotoColorEmoji.ttf
#   -DFACES="/path/NotoSans-Bold.ttf|..."   (the other faces, fetched on demand)

foreach(file index.html page.js manifest.webmanifest)
  configure_file("${WEB}/${file}" "${SITE}/${file}" COPYONLY)
endforeach()
file(MAKE_DIRECTORY "${SITE}/icons" "${SITE}/ondemand/fonts")
foreach(size 48 128 256 512)
  configure_file("${ASSETS}/icon/tells-${size}.png" "${SITE}/icons/tells-${size}.png" COPYONLY)
endforeach()
configure_file("${EMOJI_FONT}" "${SITE}/ondemand/fonts/NotoColorEmoji.ttf" COPYONLY)
string(REPLACE "|" ";" FACES "${FACES}")
foreach(face ${FACES})
  get_filename_component(name "${face}" NAME)
  configure_file("${face}" "${SITE}/ondemand/fonts/${name}" COPYONLY)
endforeach()

# What the service worker keeps for offline play: everything but the on-demand files (those
# it keeps once a player's names have needed them).
set(offline index.html page.js manifest.webmanifest tells.js tells.wasm tells.data
    icons/tells-48.png icons/tells-128.png icons/tells-256.png icons/tells-512.png)
set(contents "")
set(list "")
foreach(file ${offline})
  file(SHA256 "${SITE}/${file}" sum)
  string(APPEND contents "${sum}")
  string(APPEND list "  './${file}',\n")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING "${version}" 0 16 TELLS_CACHE_VERSION)
set(TELLS_OFFLINE_FILES "${list}")
configure_file("${WEB}/sw.js.in" "${SITE}/sw.js" @ONLY)
