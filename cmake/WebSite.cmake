# The web build's products, included by the top CMakeLists.txt in place of tests/, bench/ and
# tools/ (which are desktop programs):
#
# - the site, build/web/site/: the page, its script, the web app manifest, the icons, the
#   service worker, and the game (tells.js, tells.wasm, tells.data: the assets and the fonts it
#   starts with). Any static host serves the folder as it is.
# - tells_wasm_tests: the unit tests that start no process, as one program that node runs.

set(TELLS_SITE_DIR "${CMAKE_BINARY_DIR}/site")

# The developer's table refresh downloads with libcurl; the browser build has its own answer
# (src/content/web/Downloader.cpp).
get_target_property(content_srcs tells_content SOURCES)
list(FILTER content_srcs EXCLUDE REGEX "/src/content/Downloader\\.cpp$")
set_property(TARGET tells_content PROPERTY SOURCES ${content_srcs})
set(web_dir "${CMAKE_SOURCE_DIR}/web")
find_program(TELLS_HB_SUBSET hb-subset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_file(TELLS_UI_FONT Quicksand-Bold.ttf PATHS /usr/share/fonts/truetype/quicksand
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(TELLS_EMOJI_FONT NotoColorEmoji.ttf PATHS /usr/share/fonts/truetype/noto
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# --- the fonts the game starts with: the UI face and the emoji it draws -------------------------
# The whole emoji face (11 MB) is fetched only when a text needs an emoji the cut lacks.
set(packed_fonts "${CMAKE_BINARY_DIR}/packed/fonts")
file(GLOB emoji_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/categories.json"
     "${CMAKE_SOURCE_DIR}/assets/categories/*.json" "${CMAKE_SOURCE_DIR}/src/assembly/*.cpp")
add_custom_command(
  OUTPUT "${packed_fonts}/NotoColorEmoji.ttf" "${packed_fonts}/Quicksand-Bold.ttf"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${packed_fonts}"
  COMMAND Python3::Interpreter "${web_dir}/tools/emoji_text.py"
          "${CMAKE_BINARY_DIR}/packed/emoji-text.txt" ${emoji_sources}
  COMMAND "${TELLS_HB_SUBSET}" "--text-file=${CMAKE_BINARY_DIR}/packed/emoji-text.txt"
          "--output-file=${packed_fonts}/NotoColorEmoji.ttf" "${TELLS_EMOJI_FONT}"
  COMMAND "${CMAKE_COMMAND}" -E copy "${TELLS_UI_FONT}" "${packed_fonts}/Quicksand-Bold.ttf"
  DEPENDS ${emoji_sources} "${web_dir}/tools/emoji_text.py" "${TELLS_EMOJI_FONT}"
          "${TELLS_UI_FONT}"
  COMMENT "Cutting the emoji font to the emoji the game draws"
  VERBATIM)
add_custom_target(tells_web_fonts DEPENDS "${packed_fonts}/NotoColorEmoji.ttf")

# --- the game -----------------------------------------------------------------------------------
file(GLOB_RECURSE packed_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set(page_scripts "${web_dir}/pre.js" "${web_dir}/library.js")
set_target_properties(tells PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${TELLS_SITE_DIR}"
                      LINK_DEPENDS "${page_scripts};${packed_assets};${packed_fonts}/NotoColorEmoji.ttf")
add_dependencies(tells tells_web_fonts)
target_link_options(tells PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sFORCE_FILESYSTEM=1
  -lidbfs.js "SHELL:--pre-js ${web_dir}/pre.js" "SHELL:--js-library ${web_dir}/library.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${packed_fonts}@/assets/fonts"
  "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/assets/icon"
  -sEXPORTED_RUNTIME_METHODS=ccall)

# The page, the manifest, the icons, the whole emoji face and the service worker (whose cache
# name follows the game's files, so a new build replaces what phones keep offline).
# The other faces of the text's fall-back chain, fetched the first time a name needs them.
file(GLOB on_demand_faces /usr/share/fonts/truetype/noto/NotoSans*-Bold.ttf
     /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
list(JOIN on_demand_faces "|" on_demand_faces)
add_custom_command(TARGET tells POST_BUILD
  COMMAND "${CMAKE_COMMAND}" -DSITE=${TELLS_SITE_DIR} -DWEB=${web_dir}
          -DASSETS=${CMAKE_SOURCE_DIR}/assets -DEMOJI_FONT=${TELLS_EMOJI_FONT}
          "-DFACES=${on_demand_faces}"
          -P "${CMAKE_SOURCE_DIR}/cmake/WebSiteFiles.cmake"
  VERBATIM)

# --- the unit tests on wasm -----------------------------------------------------------------------
# Every test of tests/ but those that start a process (the binary, a spell checker, a local
# TLS server) or a thread, which the browser's single thread cannot; node runs the program on
# the machine's real files (NODERAWFS), so the fixtures and the assets are where they are on
# the desktop.
enable_testing()
# GoogleTest from the copy Debian's googletest package installs, built with the game's flags.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
add_library(tells_wasm_gtest INTERFACE)
target_link_libraries(tells_wasm_gtest INTERFACE gmock gtest)
file(GLOB_RECURSE wasm_test_srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/*Test.cpp"
     "${CMAKE_SOURCE_DIR}/tests/*.cpp")
# A test that runs the binary says so by including support/RunBinary.h (or AutoPlayLog.h);
# the spell checker's and the downloader's tests start their own processes.
set(process_tests content/SpellingTest content/DownloaderTest support/RunBinary support/AutoPlayLog)
foreach(src ${wasm_test_srcs})
  file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}/tests" "${src}")
  string(REGEX REPLACE "\\.cpp$" "" rel "${rel}")
  file(READ "${src}" text)
  if(rel MATCHES "^proof/" OR rel IN_LIST process_tests
     OR text MATCHES "support/(RunBinary|AutoPlayLog)\\.h")
    list(REMOVE_ITEM wasm_test_srcs "${src}")
  endif()
endforeach()
add_executable(tells_wasm_tests EXCLUDE_FROM_ALL ${wasm_test_srcs})
target_include_directories(tells_wasm_tests PRIVATE "${CMAKE_SOURCE_DIR}/tests")
target_link_libraries(tells_wasm_tests PRIVATE tells_app tells_wasm_gtest)
target_compile_definitions(tells_wasm_tests PRIVATE
  TELLS_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
  TELLS_BINARY="tells-is-not-started-on-wasm"
  TELLS_TEST_OUTPUT="${CMAKE_BINARY_DIR}/test-output"
  TELLS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
set_target_properties(tells_wasm_tests PROPERTIES LINK_DEPENDS "${web_dir}/test/node-pre.js")
target_link_options(tells_wasm_tests PRIVATE "SHELL:--pre-js ${web_dir}/test/node-pre.js"
  -sENVIRONMENT=node -sNODERAWFS=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sEXIT_RUNTIME=1)
# Left out: a mixer test plays its audio device on a second thread; the tests of unreadable
# files read them as another user, in a child process; node's file system has no pipes; three
# tests quit the game, which the browser build does not do (PlatformServicesTest has the
# browser's own case); a face missing in the browser build is fetched, not reported
# (EmojiOnDemandTest has that case).
set(wasm_test_filter
  MixerTest.AnAudioThreadMixesSafelyWhileTheGameChangesSources
  PlatformFilesTest.AFileThatMayNotBeReadIsDeniedNotMissing
  PlatformFilesTest.ReadingTellsApartWhatStandsAtTheName
  SavedStateTest.AFileThatCannotBeReadIsNotReplacedByAnEmptyRegistration
  StatsTest.AFileThatCannotBeReadKeepsItsInstallIdAndIsNeverReplaced
  FileIOTest.AFailedSaveIsReportedOnceAndKeepsTheOldRecord
  RecordRecoveryTest.AFileThatCannotBeReadIsLeftAloneAndNotSavedOver
  RecordRecoveryTest.ABrokenFileThatCannotBeSetAsideIsLeftAlone
  ScriptDriverTest.TheScriptEndsWhenTheGameQuits
  ScreenBaseTest.TheBackKeyQuitsGoesBackOrDoesNothingAsTheScreenSays
  RegistrationScreenTest.TheBackKeyQuitsBeforeAGameButReturnsToAGameUnderWay
  WaysOutTest.TheBackKeyOnTheNamesAsksBeforeItClosesTheGame
  TextShaperTest.AMissingFaceIsReportedOnceAndAFaceThatArrivesLaterIsUsed)
list(JOIN wasm_test_filter ":" wasm_test_filter)
add_test(NAME wasm_unit_tests
  COMMAND node --no-experimental-fetch "$<TARGET_FILE:tells_wasm_tests>"
          "--gtest_filter=-${wasm_test_filter}"
  WORKING_DIRECTORY "${CMAKE_BINARY_DIR}")
set_tests_properties(wasm_unit_tests PROPERTIES TIMEOUT 900
  ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
