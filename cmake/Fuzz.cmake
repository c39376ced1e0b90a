# The fuzz build: only the readers of outside data (level records, the bubble list, the
# configuration, templates, scenes and animator controllers, the sprite manifest) and one
# libFuzzer target for each, under AddressSanitizer and UndefinedBehaviorSanitizer. Needs clang:
#   cmake -S . -B build/fuzz -DQY_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
# scripts/fuzz.sh builds and runs it.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "the fuzz build needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()

set(QY_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer -gline-tables-only -O1)
add_compile_options(${QY_FUZZ_FLAGS})
add_link_options(-fsanitize=address,undefined)

find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json 3 REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# The rooms the readers never reach are left out, to keep the build short.
qy_collect_sources(QY_PLATFORM_SOURCES platform EXCLUDE "platform/sdl/" "platform/sdk/"
                   "platform/headless/" "platform/store/")
add_library(qy_platform STATIC ${QY_PLATFORM_SOURCES})
target_include_directories(qy_platform PUBLIC ${CMAKE_SOURCE_DIR})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/platform/content/Resources.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS QY_DEFAULT_CONTENT_DIR="${QY_CONTENT_DIR}")
target_link_libraries(qy_platform PUBLIC nlohmann_json::nlohmann_json PRIVATE box2d::box2d SQLite::SQLite3 Threads::Threads)
# The JSON header is most of every reader's compile time; parse it once. Not under a compiler
# cache: a precompiled header holds the checkout's own paths, so no other checkout could reuse
# what it compiled, while the cache alone makes a re-build cost seconds.
set(QY_FUZZ_PCH ON)
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(QY_FUZZ_PCH OFF)
endif()
if(QY_FUZZ_PCH)
  target_precompile_headers(qy_platform PRIVATE <nlohmann/json.hpp> <string> <vector> <map>
                            <memory> <functional>)
endif()

# The level readers and what they build, and the services' settings reader; nothing that plays.
qy_collect_sources(QY_READER_SOURCES level/content level/board)
list(FILTER QY_READER_SOURCES EXCLUDE REGEX "LevelUtils\\.cpp$")
list(APPEND QY_READER_SOURCES ${CMAKE_SOURCE_DIR}/services/ServiceSettings.cpp)
add_library(qy_readers STATIC ${QY_READER_SOURCES})
target_link_libraries(qy_readers PUBLIC qy_platform)
if(QY_FUZZ_PCH)
  target_precompile_headers(qy_readers REUSE_FROM qy_platform)
endif()

file(GLOB QY_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/fuzz_*.cpp)
foreach(src ${QY_FUZZ_TARGETS})
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE qy_readers)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endforeach()
