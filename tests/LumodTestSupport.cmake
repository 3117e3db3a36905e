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

# lumod_add_vst3sdk_host(<name> SOURCES ...): a GoogleTest executable that loads the
# built bundle through the VST3 SDK's own hosting code (the SDK build that gave us the
# validator), so that it knows Lumod only as a host does and owes nothing to JUCE.
function(lumod_add_vst3sdk_host name)
    cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})

    set(sdk_libs)
    foreach(lib sdk_hosting sdk_common base pluginterfaces)
        find_library(lumod_vst3sdk_${lib} NAMES ${lib} PATHS "${LUMOD_VST3SDK_BUILD_DIR}/lib/Release" NO_DEFAULT_PATH REQUIRED)
        list(APPEND sdk_libs "${lumod_vst3sdk_${lib}}")
    endforeach()

    # The platform half of the SDK's module loading and its memory stream are not in
    # its libraries; the validator compiles them in the same way.
    add_executable(${name} ${ARG_SOURCES}
        "${LUMOD_VST3SDK_DIR}/public.sdk/source/vst/hosting/module_linux.cpp"
        "${LUMOD_VST3SDK_DIR}/public.sdk/source/common/memorystream.cpp")
    target_include_directories(${name} SYSTEM PRIVATE "${LUMOD_VST3SDK_DIR}")
    # The SDK's libraries were built as a release build.
    target_compile_definitions(${name} PRIVATE
        RELEASE=1
        LUMOD_BUNDLE_PATH="$<GENEX_EVAL:$<TARGET_PROPERTY:Lumod_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-multichar)
    # The four libraries refer to each other; link them as a group.
    target_link_libraries(${name} PRIVATE
        -Wl,--start-group ${sdk_libs} -Wl,--end-group
        GTest::gtest_main ${CMAKE_DL_LIBS} pthread)
    # The tests load the bundle, so it must be built first.
    add_dependencies(${name} Lumod_VST3)
endfunction()
