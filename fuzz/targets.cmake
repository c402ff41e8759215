# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# Fuzz target for the language file document, and a replay of its seed corpus as a test.

set(LANGFILE_FUZZ_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/document)

if(LANGCOMPARE_FUZZ)
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        # The document's own sources are compiled into the target, so that libFuzzer sees
        # their coverage without instrumenting the library the other targets link.
        file(GLOB langfile_fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/langfile/*.cpp)
        add_executable(fuzz_document document_fuzz.cpp ${langfile_fuzz_sources})
        target_include_directories(fuzz_document PRIVATE ${PROJECT_SOURCE_DIR}/src
                                                         ${PROJECT_SOURCE_DIR}/src/langfile)
        target_compile_options(fuzz_document PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_options(fuzz_document PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_libraries(fuzz_document PRIVATE Qt6::Core PkgConfig::UCHARDET)
    else()
        message(WARNING "LANGCOMPARE_FUZZ needs clang (CXX=clang++); fuzz_document is not built")
    endif()
endif()

if(LANGCOMPARE_TESTS)
    add_executable(replay_document document_fuzz.cpp replay_main.cpp)
    target_link_libraries(replay_document PRIVATE langfile)
    add_test(NAME fuzz_document_corpus COMMAND replay_document ${LANGFILE_FUZZ_CORPUS})
    set_tests_properties(fuzz_document_corpus PROPERTIES ENVIRONMENT "${LANGCOMPARE_TEST_ENV}")
endif()

# Fuzz target for the code pages, with its own seed corpus replayed the same way.
set(CODEC_FUZZ_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/codec)

if(LANGCOMPARE_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(fuzz_codec codec_fuzz.cpp ${langfile_fuzz_sources})
    target_include_directories(fuzz_codec PRIVATE ${PROJECT_SOURCE_DIR}/src
                                                  ${PROJECT_SOURCE_DIR}/src/langfile)
    target_compile_options(fuzz_codec PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(fuzz_codec PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(fuzz_codec PRIVATE Qt6::Core PkgConfig::UCHARDET)
endif()

if(LANGCOMPARE_TESTS)
    add_executable(replay_codec codec_fuzz.cpp replay_main.cpp)
    target_link_libraries(replay_codec PRIVATE langfile)
    add_test(NAME fuzz_codec_corpus COMMAND replay_codec ${CODEC_FUZZ_CORPUS})
    set_tests_properties(fuzz_codec_corpus PROPERTIES ENVIRONMENT "${LANGCOMPARE_TEST_ENV}")
endif()
