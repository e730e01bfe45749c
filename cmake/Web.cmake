# The WebAssembly build (emcmake; scripts/web.sh drives it). SDL2 comes from a wasm build
# of SDL installed at VB_WEB_SDL_PREFIX; stb and nlohmann-json are header-only and come from
# the machine's own headers, reached through links so the rest of /usr/include stays out.
set(VB_WEB_SDL_PREFIX "" CACHE PATH "Where the WebAssembly build of SDL2 is installed")
if(NOT EXISTS "${VB_WEB_SDL_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly SDL2 at VB_WEB_SDL_PREFIX='${VB_WEB_SDL_PREFIX}' (scripts/web-sdl.sh builds it)")
endif()

set(vb_web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${vb_web_include}")
foreach(dir stb nlohmann)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing (scripts/setup.sh installs it)")
  endif()
  if(NOT EXISTS "${vb_web_include}/${dir}")
    file(CREATE_LINK "/usr/include/${dir}" "${vb_web_include}/${dir}" SYMBOLIC)
  endif()
endforeach()

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${VB_WEB_SDL_PREFIX}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${VB_WEB_SDL_PREFIX}/lib/libSDL2.a")
# Before emscripten's own SDL headers in its sysroot, which are not SDL2's.
set_target_properties(PkgConfig::SDL2 PROPERTIES SYSTEM OFF)
# Floating-point std::to_chars / std::from_chars, which this libc++ lacks, in every file.
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/web/FloatCharconv.h")

# stb's code (and the floating-point charconv) is compiled here; the desktop build links
# Debian's libstb.
add_library(vb_web_stb STATIC "${CMAKE_SOURCE_DIR}/web/StbCode.cpp" "${CMAKE_SOURCE_DIR}/web/FloatCharconv.cpp")
target_include_directories(vb_web_stb PUBLIC "${vb_web_include}")
add_library(PkgConfig::STB ALIAS vb_web_stb)
# The floating-point charconv checked under node (scripts/web-check.sh runs it).
add_executable(vb_web_charconv_check "${CMAKE_SOURCE_DIR}/web/FloatCharconvCheck.cpp")
target_link_libraries(vb_web_charconv_check PRIVATE vb_web_stb)
target_link_options(vb_web_charconv_check PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0)
set_target_properties(vb_web_charconv_check PROPERTIES SUFFIX ".js")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${vb_web_include}")
add_library(Threads::Threads INTERFACE IMPORTED)  # no threads in the page

# -O2 rather than -O3: a third less to compile and link, a smaller download, and the game's
# step is a small part of a frame in the browser either way.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

# The game catches exceptions (unreadable saved games, bad layouts), so catching stays on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)

# What the page links: the game's data and fonts packed into one download, the browser's
# IndexedDB for the saved game, memory that grows as needed, the WebGL renderer.
function(vb_web_program target)
  set(fonts "")
  foreach(font /usr/share/fonts/truetype/play/Play-Regular.ttf /usr/share/fonts/truetype/play/Play-Bold.ttf
               /usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf)
    if(NOT EXISTS "${font}")
      message(FATAL_ERROR "${font} is missing (scripts/setup.sh installs the font packages)")
    endif()
    get_filename_component(name "${font}" NAME)
    list(APPEND fonts "SHELL:--preload-file ${font}@/fonts/${name}")
  endforeach()
  target_link_options(${target} PRIVATE
    -sUSE_SDL=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency','ENV']"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['vb_browser_runtime']"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    ${fonts})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  # Much of each file's compile time goes to the standard library's headers and the
  # templates used from them: each of the game's libraries makes those once, in a
  # precompiled header.
  foreach(lib vb_engine vb_platform vb_game vb_app)
    target_precompile_headers(${lib} PRIVATE "${CMAKE_SOURCE_DIR}/web/FloatCharconv.h"
      <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string>
      <string_view> <unordered_map> <vector>)
  endforeach()
  # The page's music worker (web/MusicWorker.cpp): the songs are made there, off the page's
  # only thread. The page loads it by this name, beside vestral-block.js.
  add_executable(vb_web_music_worker "${CMAKE_SOURCE_DIR}/web/MusicWorker.cpp")
  target_compile_options(vb_web_music_worker PRIVATE ${VB_WARNINGS})
  target_link_libraries(vb_web_music_worker PRIVATE vb_game)
  target_link_options(vb_web_music_worker PRIVATE -sBUILD_AS_WORKER=1 -sENVIRONMENT=worker
    -sALLOW_MEMORY_GROWTH=1 "-sEXPORTED_FUNCTIONS=['_vb_make_song']")
  set_target_properties(vb_web_music_worker PROPERTIES OUTPUT_NAME vestral-block-music SUFFIX ".js")
  add_dependencies(${target} vb_web_music_worker)
  # A changed level or catalogue packs the data again.
  file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${data_files} "${CMAKE_SOURCE_DIR}/web/library.js")
endfunction()
