# lumod_add_test_executable(<name> SOURCES ...): a GoogleTest executable that links
# the plug-in's shared code target, whose static library already holds JUCE; the
# test takes JUCE's include paths and definitions from it but compiles no JUCE code.
function(lumod_add_test_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE
        "$<TARGET_PROPERTY:Lumod,INCLUDE_DIRECTORIES>"
        "${CMAKE_CURRENT_SOURCE_DIR}/..")
    target_compile_definitions(${name} PRIVATE "$<TARGET_PROPERTY:Lumod,COMPILE_DEFINITIONS>")
    target_link_libraries(${name} PRIVATE Lumod GTest::gtest)
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
endfunction()
