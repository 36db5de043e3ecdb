# The browser build's libraries, under the names the desktop build finds them by, from the
# prefix tools/web/build-deps.sh fills; and vimmo_web_page(), the page's link options.
set(VIMMO_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH "Libraries built for the browser")
if(NOT EXISTS "${VIMMO_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "${VIMMO_WEB_DEPS}/lib/libSDL2.a is missing: run ./vimmo web, which builds the libraries first")
endif()

function(vimmo_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${VIMMO_WEB_DEPS}/include;${ARGN}")
endfunction()

vimmo_web_library(PkgConfig::SDL2 "${VIMMO_WEB_DEPS}/include/SDL2")
target_link_libraries(PkgConfig::SDL2 INTERFACE "${VIMMO_WEB_DEPS}/lib/libSDL2.a")
vimmo_web_library(PkgConfig::BULLET "${VIMMO_WEB_DEPS}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE
  "${VIMMO_WEB_DEPS}/lib/libBulletDynamics.a" "${VIMMO_WEB_DEPS}/lib/libBulletCollision.a"
  "${VIMMO_WEB_DEPS}/lib/libLinearMath.a")
vimmo_web_library(PkgConfig::SQLITE3)
target_link_libraries(PkgConfig::SQLITE3 INTERFACE "${VIMMO_WEB_DEPS}/lib/libsqlite3.a")
vimmo_web_library(PkgConfig::IMGUI "${VIMMO_WEB_DEPS}/include/imgui" "${VIMMO_WEB_DEPS}/include/imgui/backends")
target_link_libraries(PkgConfig::IMGUI INTERFACE "${VIMMO_WEB_DEPS}/lib/libimgui.a")
# As the library was built (tools/web/build-deps.sh): 32-bit draw indices.
target_compile_definitions(PkgConfig::IMGUI INTERFACE "ImDrawIdx=unsigned int")
vimmo_web_library(box2d::box2d)
target_link_libraries(box2d::box2d INTERFACE "${VIMMO_WEB_DEPS}/lib/libbox2d.a")
vimmo_web_library(nlohmann_json::nlohmann_json)
# No OpenSSL (MD5 is built in) and no threads in the page; the names stay so the targets link alike.
add_library(OpenSSL::Crypto INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

function(vimmo_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  set(shell "${CMAKE_SOURCE_DIR}/tools/web/shell.html")
  set(font "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sMINIFY_HTML=0 -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=['_main','_vimmo_locate','_vimmo_status','_vimmo_pref']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','UTF8ToString','FS']"
    # SDL's audio needs these JavaScript helpers; a file keeps their '$' away from the shell.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-funcs.json"
    "SHELL:--shell-file ${shell}"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${font}@${font}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${shell}")
endfunction()
