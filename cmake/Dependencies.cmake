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
pkg_check_modules(XML2 REQUIRED IMPORTED_TARGET libxml-2.0)
pkg_check_modules(STROPHE REQUIRED IMPORTED_TARGET libstrophe)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(AMRNB REQUIRED IMPORTED_TARGET opencore-amrnb)
pkg_check_modules(SPEEXDSP REQUIRED IMPORTED_TARGET speexdsp)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0)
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

# A build of static modules links the small libraries every launch loads from Debian's static
# archives: each shared object costs each start of the program its mapping and the symbol
# look-ups of its relocations. Shared modules (the sanitizer build) keep the shared objects.
if(NOT TABRIN_SHARED_MODULES)
  foreach(_pair "sqlite3=tabrin_sqlite3" "jpeg=PkgConfig::JPEG" "gif=tabrin_gif"
                "opencore-amrnb=PkgConfig::AMRNB" "speexdsp=PkgConfig::SPEEXDSP")
    string(REPLACE "=" ";" _pair "${_pair}")
    list(GET _pair 0 _lib)
    list(GET _pair 1 _target)
    find_library(TABRIN_STATIC_${_lib} NAMES lib${_lib}.a)
    if(TABRIN_STATIC_${_lib})
      # The archives need nothing beyond the C and maths libraries.
      set_property(TARGET ${_target} PROPERTY INTERFACE_LINK_LIBRARIES ${TABRIN_STATIC_${_lib}} m)
      if(_lib STREQUAL "sqlite3")
        target_include_directories(tabrin_sqlite3 SYSTEM INTERFACE ${SQLite3_INCLUDE_DIRS})
      endif()
    endif()
  endforeach()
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
