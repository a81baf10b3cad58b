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
  add_library(${name} SHARED ${A_SOURCES})
  target_link_libraries(${name} PUBLIC qvplat_base ${A_LINKS})
  target_compile_options(${name} PRIVATE ${QV_NOEXCEPT_FLAGS})
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
endfunction()

# qv_add_subsystem(<folder> [CONVERSION_CLEAN] [SOURCES ...] [NEEDS subsystem...] [LINKS ...])
# The sources of one module subsystem as an OBJECT library; linked into the
# module and, directly, into that subsystem's tests.  Without SOURCES every
# .cpp under module/<folder> and generated/<folder> is taken.  A subsystem
# marked CONVERSION_CLEAN also compiles with -Wconversion: every implicit
# narrowing in it is written out as a cast, so a new one fails the build.
function(qv_add_subsystem folder)
  cmake_parse_arguments(A "CONVERSION_CLEAN" "" "SOURCES;NEEDS;LINKS" ${ARGN})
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
    -fvisibility-inlines-hidden -fno-gnu-unique)
  if(A_CONVERSION_CLEAN)
    target_compile_options(${t} PRIVATE -Wconversion)
  endif()
  set_property(GLOBAL APPEND PROPERTY QV_MODULE_SUBSYSTEMS ${t})
endfunction()

# qv_add_test_suite(<name> LABEL <label> [SOURCES ...] [LINKS ...] [TIMEOUT s])
# A GoogleTest executable registered with CTest, each test with the label and
# a per-test time-out so a hung wait fails instead of eating the CI budget.
# Without SOURCES every .cpp under tests/<label> is taken.
function(qv_add_test_suite name)
  cmake_parse_arguments(A "" "LABEL;TIMEOUT" "SOURCES;LINKS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB_RECURSE A_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${A_LABEL}/*.cpp)
  endif()
  if(NOT A_SOURCES)
    return()
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 60)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE qvplat_base ${A_LINKS} qvtestsupport GTest::gmock GTest::gtest)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${A_LABEL} TIMEOUT ${A_TIMEOUT})
endfunction()
