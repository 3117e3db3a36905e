# lumod_link_shared_code(<target>): links the plug-in's shared code target, whose
# static library already holds JUCE; the target takes JUCE's include paths and
# definitions from it but compiles no JUCE code of its own.
function(lumod_link_shared_code target)
    target_include_directories(${target} PRIVATE
        "$<TARGET_PROPERTY:Lumod,INCLUDE_DIRECTORIES>"
        "${LUMOD_TESTS_DIR}")
    target_compile_definitions(${target} PRIVATE "$<TARGET_PROPERTY:Lumod,COMPILE_DEFINITIONS>")
    target_link_libraries(${target} PRIVATE Lumod)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET default)
endfunction()

# lumod_add_test_executable(<name> SOURCES ...): a GoogleTest executable on the
# shared code, with the tests' common main.
function(lumod_add_test_executable name)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} "${LUMOD_TESTS_DIR}/TestMain.cpp")
    lumod_link_shared_code(${name})
    target_link_libraries(${name} PRIVATE GTest::gtest)
endfunction()
