# Build conventions shared by every target: warnings, sanitizers, the
# platform stand-in libraries, the module's subsystem object libraries and
# the test suites.

set(QV_WARNINGS
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
  -Wold-style-cast -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
if(QV_WERROR)
  list(APPEND QV_WARNINGS -Werror)
endif()

set(QV_SAN_FLAGS "")
if(QV_SANITIZE)
  set(QV_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
elseif(QV_TSAN)
  set(QV_SAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(QV_SAN_FLAGS)
  add_compile_options(${QV_SAN_FLAGS})
  add_link_options(${QV_SAN_FLAGS})
endif()

# On Windows one folder holds every DLL and executable, so each program
# finds the DLLs it imports beside itself; a stand-in DLL exports all its
# symbols, as a shared object with default visibility does.
set(QV_EXPORT_ALL "")
if(WIN32)
  set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(QV_EXPORT_ALL -Wl,--export-all-symbols)
endif()

# Cross-built Windows programs run under wine64, through a small script that
# puts the folders of the MinGW run-time DLLs (the C++ library, the thread
# library, zlib) on wine's DLL search path.
if(WIN32 AND CMAKE_CROSSCOMPILING)
  find_program(QV_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(dirs "")
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll zlib1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(dir "${file}" DIRECTORY)
    get_filename_component(dir "${dir}" REALPATH)
    string(REPLACE "/" "\\" dir "Z:${dir}")
    list(APPEND dirs "${dir}")
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  list(JOIN dirs ";" QV_WINE_PATH)
  set(QV_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
endif()

# The generated reused-against-fresh comparisons (testsupport/reuse/generatedReuse.h)
# run each family's sequences of a fixed seed.  The release and the Windows
# builds run every one (under wine a step takes what it takes in the release
# build); a sanitizer build runs the first QV_REUSE_SHARE percent of them
# (the address sanitizer makes a step some twenty times slower, the thread
# sanitizer some thirty-five), and any build stops drawing sequences once a
# run has taken QV_REUSE_BUDGET_SECONDS, a quarter of the comparisons'
# time-out, so a loaded machine shortens the prefix a run covers rather
# than failing the lane on its time-out.
set(QV_REUSE_TIMEOUT 180)
set(QV_REUSE_SHARE 100)
if(CMAKE_CROSSCOMPILING)
  math(EXPR QV_REUSE_TIMEOUT "${QV_REUSE_TIMEOUT} * 2")
endif()
if(QV_TSAN)
  math(EXPR QV_REUSE_TIMEOUT "${QV_REUSE_TIMEOUT} * 4")
  set(QV_REUSE_SHARE 5)
elseif(QV_SANITIZE)
  math(EXPR QV_REUSE_TIMEOUT "${QV_REUSE_TIMEOUT} * 2")
  set(QV_REUSE_SHARE 10)
endif()
math(EXPR QV_REUSE_BUDGET_SECONDS "${QV_REUSE_TIMEOUT} / 4")

# Common usage requirements of all platform, module, sim and support code:
# the repository root is the include root, so every include names the
# folder (and thereby the layer) it comes from.
add_library(qvplat_base INTERFACE)
target_include_directories(qvplat_base INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_options(qvplat_base INTERFACE ${QV_WARNINGS})

# Code that must not throw: the stand-ins and the module.
set(QV_NOEXCEPT_FLAGS -fno-exceptions)

# qv_platform_library(<name> [SOURCES ...] [FOLDERS ...] [LINKS ...])
# One shared library per platform library the module plugs into; FOLDERS
# (under platform/) contribute every .cpp they hold.
function(qv_platform_library name)
  cmake_parse_arguments(A "" "" "SOURCES;FOLDERS;LINKS" ${ARGN})
  foreach(f IN LISTS A_FOLDERS)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/${f}/*.cpp)
    list(APPEND A_SOURCES ${more})
  endforeach()
  if(NOT A_SOURCES)
    # Nothing built yet: the headers only, so users can already link it.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE qvplat_base ${A_LINKS})
    return()
  endif()
  # Every stand-in library carries one anchor function, so a program can
  # make it present at start-up by referring to it (see qv_all_platform_libraries).
  set(anchor ${CMAKE_BINARY_DIR}/libraryAnchors/${name}.cpp)
  file(GENERATE OUTPUT ${anchor} CONTENT
    "#include \"platform/base/libraryAnchor.h\"\nQV_LIBRARY_ANCHOR(${name})\n")
  add_library(${name} SHARED ${A_SOURCES} ${anchor})
  target_link_libraries(${name} PUBLIC qvplat_base ${A_LINKS})
  set_property(GLOBAL APPEND PROPERTY QV_PLATFORM_LIBRARIES ${name})
  target_compile_options(${name} PRIVATE ${QV_NOEXCEPT_FLAGS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined ${QV_EXPORT_ALL})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endfunction()

# qv_add_subsystem(<folder> [SOURCES ...] [NEEDS subsystem...] [LINKS ...])
# The sources of one module subsystem as an OBJECT library; linked into the
# module and, directly, into that subsystem's tests.  Without SOURCES every
# .cpp under module/<folder> and generated/<folder> is taken.  Every
# subsystem compiles with -Wconversion: each narrowing in it is written out
# as a cast, so a new implicit one fails the build.
function(qv_add_subsystem folder)
  cmake_parse_arguments(A "" "" "SOURCES;NEEDS;LINKS" ${ARGN})
  set(t qvtarnru_${folder})
  if(NOT A_SOURCES)
    file(GLOB_RECURSE A_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/module/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/generated/${folder}/*.cpp)
  endif()
  if(NOT A_SOURCES)
    # Nothing built yet: its usage requirements only.
    add_library(${t} INTERFACE)
    target_link_libraries(${t} INTERFACE qvplat_base ${A_LINKS})
    foreach(n IN LISTS A_NEEDS)
      target_link_libraries(${t} INTERFACE qvtarnru_${n})
    endforeach()
    return()
  endif()
  add_library(${t} OBJECT ${A_SOURCES})
  target_link_libraries(${t} PUBLIC qvplat_base ${A_LINKS})
  foreach(n IN LISTS A_NEEDS)
    target_link_libraries(${t} PUBLIC qvtarnru_${n})
  endforeach()
  target_compile_options(${t} PRIVATE ${QV_NOEXCEPT_FLAGS} -fvisibility=hidden
    -fvisibility-inlines-hidden -fno-gnu-unique -Wconversion)
  set_property(GLOBAL APPEND PROPERTY QV_MODULE_SUBSYSTEMS ${t})
endfunction()

# qv_add_test_suite(<name> LABEL <label> [SOURCES ...] [LINKS ...] [TIMEOUT s] [SERIAL])
# A GoogleTest executable registered with CTest, each test with the label and
# a per-test time-out so a hung wait fails instead of eating the CI budget.
# Without SOURCES every .cpp under tests/<label> is taken.  SERIAL runs its
# tests with no other test beside them (a suite that keeps the machine busy
# would slow the tests that race the host program's timing).
function(qv_add_test_suite name)
  cmake_parse_arguments(A "SERIAL" "LABEL;TIMEOUT" "SOURCES;LINKS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB_RECURSE A_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${A_LABEL}/*.cpp)
  endif()
  if(NOT A_SOURCES)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 60)
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Every test starts a wine process of its own.
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 2")
  endif()
  if(QV_TSAN)
    # The thread sanitizer slows the longest runs (a whole self-calibration
    # ladder) several times over, more so on a loaded machine.
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 4")
  elseif(QV_SANITIZE)
    math(EXPR A_TIMEOUT "${A_TIMEOUT} * 2")
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE qvplat_base ${A_LINKS} qvtestsupport GTest::gmock GTest::gtest)
  if(A_SERIAL)
    set(serial RUN_SERIAL TRUE)
  endif()
  # The generated reused-against-fresh comparisons (tests named
  # *GeneratedReuse*) run for tens of seconds each: they have a time-out of
  # their own, whose quarter is the budget of one run (QV_REUSE_BUDGET_SECONDS).
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST TEST_FILTER "-*GeneratedReuse*"
    PROPERTIES LABELS ${A_LABEL} TIMEOUT ${A_TIMEOUT} ${serial})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST TEST_FILTER "*GeneratedReuse*" TEST_LIST ${name}_GENERATED_REUSE_TESTS
    PROPERTIES LABELS ${A_LABEL} TIMEOUT ${QV_REUSE_TIMEOUT} ${serial})
endfunction()

# qv_all_platform_libraries(): the INTERFACE target qvplatform_all, which links
# every platform stand-in library and offers
# nQVBASE000::requireAllPlatformLibraries() (header
# "qvAllPlatformLibraries.h").  A program that loads the module calls it, so
# each library is present from start-up, before the module, as the
# framework's libraries are: the linker keeps an import of every one (a PE
# executable imports only what it refers to, and --as-needed drops the rest
# on Linux), and no registration of a late-loaded library is counted as the
# module's.
function(qv_all_platform_libraries)
  get_property(libraries GLOBAL PROPERTY QV_PLATFORM_LIBRARIES)
  set(declarations "")
  set(calls "")
  foreach(l IN LISTS libraries)
    string(APPEND declarations "QV_DECLARE_LIBRARY_ANCHOR(${l})\n")
    string(APPEND calls "  n += qvLibraryAnchor_${l}();\n")
  endforeach()
  set(header ${CMAKE_BINARY_DIR}/include/qvAllPlatformLibraries.h)
  file(GENERATE OUTPUT ${header} CONTENT
"// Generated from the list of platform libraries; see cmake/QvBuild.cmake.
#pragma once

#include \"platform/base/libraryAnchor.h\"

${declarations}
namespace nQVBASE000 {

// Refers to every platform library; returns how many were asked.
inline int requireAllPlatformLibraries() {
  int n = 0;
${calls}  return n;
}

}  // namespace nQVBASE000
")
  add_library(qvplatform_all INTERFACE)
  target_include_directories(qvplatform_all INTERFACE ${CMAKE_BINARY_DIR}/include)
  target_link_libraries(qvplatform_all INTERFACE ${libraries})
endfunction()
