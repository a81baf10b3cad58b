# A build check that the headers of module/ and platform/ stand on their own
# and can be used together: one translation unit per header that includes
# only that header, and one that includes them all.  The units are
# generated into the build tree and compiled (never linked) like module
# code.

file(GLOB_RECURSE qv_checked_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
  ${CMAKE_SOURCE_DIR}/module/*.h ${CMAKE_SOURCE_DIR}/platform/*.h)
list(SORT qv_checked_headers)

set(qv_header_dir ${CMAKE_BINARY_DIR}/headercheck)
set(qv_header_units "")
set(qv_all_includes "")
foreach(h IN LISTS qv_checked_headers)
  string(MAKE_C_IDENTIFIER ${h} unit)
  file(CONFIGURE OUTPUT ${qv_header_dir}/alone/${unit}.cpp CONTENT "#include \"${h}\"\n" @ONLY)
  list(APPEND qv_header_units ${qv_header_dir}/alone/${unit}.cpp)
  string(APPEND qv_all_includes "#include \"${h}\"\n")
endforeach()
file(CONFIGURE OUTPUT ${qv_header_dir}/allHeaders.cpp CONTENT "${qv_all_includes}" @ONLY)
list(APPEND qv_header_units ${qv_header_dir}/allHeaders.cpp)

add_library(qv_header_check OBJECT ${qv_header_units})
target_link_libraries(qv_header_check PRIVATE qvplat_base)
target_compile_options(qv_header_check PRIVATE ${QV_NOEXCEPT_FLAGS})
