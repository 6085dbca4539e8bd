# Every library comes from Debian (scripts/install-deps). Imported targets are created once
# here so that module CMakeLists only name them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(CURL REQUIRED)
find_package(simdjson REQUIRED)
find_package(fmt REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n data)

pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo pangoft2 fontconfig)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
# A large PNG is read a row at a time when it is shown smaller (cairo reads only whole ones).
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(XML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(STROPHE REQUIRED IMPORTED_TARGET libstrophe)
# The STUN test of the demo's STUN/TURN server (ICE for push-to-talk).
pkg_check_modules(NICE REQUIRED IMPORTED_TARGET nice)
pkg_check_modules(OPUS REQUIRED IMPORTED_TARGET opus)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(AMRNB REQUIRED IMPORTED_TARGET opencore-amrnb)
pkg_check_modules(SPEEXDSP REQUIRED IMPORTED_TARGET speexdsp)
# The media player: demuxing, decoding, resampling and picture scaling. The player takes only
# the headers (it opens the libraries when it first plays); the media bench links them.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswresample libswscale libavutil)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
# The secure store's backend in the desktop's Secret Service (Platform/Base/SecretServiceBackend).
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)
# The web engine (Platform/Kit/WpeWebEngine): only its headers at build time; the program opens
# the libraries with its first web page (WebKitLibrary).
pkg_check_modules(WPEWEBKIT REQUIRED IMPORTED_TARGET wpe-webkit-1.1 wpebackend-fdo-1.0 wayland-server)
# The desktop test reads the window's pixels from the X server itself.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)

find_path(GIF_INCLUDE_DIR gif_lib.h REQUIRED)
find_library(GIF_LIBRARY gif REQUIRED)
add_library(tabrin_gif INTERFACE)
target_include_directories(tabrin_gif SYSTEM INTERFACE ${GIF_INCLUDE_DIR})
target_link_libraries(tabrin_gif INTERFACE ${GIF_LIBRARY})

# The store's SQLite for the system's own code (the benches' limits name SQLite::SQLite3).
add_library(tabrin_sqlite3 INTERFACE)
target_link_libraries(tabrin_sqlite3 INTERFACE SQLite::SQLite3)

# A build of static modules links the libraries every launch loads from Debian's static archives
# where Debian ships them: each shared object costs each start of the program its mapping and
# the symbol look-ups of its relocations (Debian builds most with immediate binding). Shared
# modules (the sanitizer build) keep the shared objects.
#   tabrin_link_archive(<target> <lib> [<what the archive needs>...])
# makes <target> link lib<lib>.a, and what it needs, when the archive is there.
function(tabrin_link_archive target lib)
  find_library(TABRIN_STATIC_${lib} NAMES lib${lib}.a)
  set(_archive ${TABRIN_STATIC_${lib}})
  if(NOT _archive)
    return()
  endif()
  get_target_property(_type ${target} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${_archive} ${ARGN})
    return()
  endif()
  # An imported library file (FindICU's targets): the archive in every configuration.
  set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION ${_archive})
  get_target_property(_configs ${target} IMPORTED_CONFIGURATIONS)
  if(_configs)
    foreach(_config ${_configs})
      set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION_${_config} ${_archive})
    endforeach()
  endif()
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${ARGN})
endfunction()

if(NOT TABRIN_SHARED_MODULES)
  # These need nothing beyond the C and maths libraries.
  tabrin_link_archive(tabrin_sqlite3 sqlite3 m)
  if(TABRIN_STATIC_sqlite3)
    target_include_directories(tabrin_sqlite3 SYSTEM INTERFACE ${SQLite3_INCLUDE_DIRS})
  endif()
  tabrin_link_archive(PkgConfig::JPEG jpeg m)
  tabrin_link_archive(tabrin_gif gif m)
  tabrin_link_archive(PkgConfig::AMRNB opencore-amrnb m)
  tabrin_link_archive(PkgConfig::SPEEXDSP speexdsp m)
  # ICU, and libxml2 (which is built on ICU): no other library of a launch loads them.
  tabrin_link_archive(ICU::data icudata)
  tabrin_link_archive(ICU::uc icuuc ICU::data ${CMAKE_DL_LIBS} Threads::Threads m)
  tabrin_link_archive(ICU::i18n icui18n ICU::uc)
  tabrin_link_archive(PkgConfig::XML2 xml2 ICU::uc z lzma m)
  # The XMPP client. OpenSSL stays shared: libcurl, opened later, loads the shared OpenSSL, and
  # a second, static copy of it must not sit in the same process. Expat stays shared too:
  # fontconfig loads it anyway.
  tabrin_link_archive(PkgConfig::STROPHE strophe OpenSSL::SSL OpenSSL::Crypto expat resolv)
endif()

find_path(HTTPLIB_INCLUDE_DIR httplib.h REQUIRED)
add_library(tabrin_httplib INTERFACE)
target_include_directories(tabrin_httplib SYSTEM INTERFACE ${HTTPLIB_INCLUDE_DIR})
target_compile_definitions(tabrin_httplib INTERFACE CPPHTTPLIB_OPENSSL_SUPPORT)
# Debian ships cpp-httplib split: the header declares, libcpp-httplib.so defines.
find_library(HTTPLIB_LIBRARY NAMES cpp-httplib REQUIRED)
target_link_libraries(tabrin_httplib INTERFACE ${HTTPLIB_LIBRARY} OpenSSL::SSL OpenSSL::Crypto
                      Threads::Threads)

# Unicode data (Debian's unicode-data): the Unihan readings the pinyin tables are made from, and
# the emoji list the emoji tests walk.
find_file(UNIHAN_READINGS Unihan_Readings.txt.bz2 PATHS /usr/share/unicode NO_DEFAULT_PATH REQUIRED)
find_file(UNICODE_EMOJI_TEST emoji-test.txt PATHS /usr/share/unicode/emoji NO_DEFAULT_PATH REQUIRED)
find_program(BZCAT_PROGRAM bzcat REQUIRED)
