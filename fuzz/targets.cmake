# SPDX-FileCopyrightText: 2026 The langcompare developers
# SPDX-License-Identifier: MIT

# Fuzz targets for the language file document, for the code pages and for the .gitattributes
# reader, and a replay of each one's seed corpus as a test.

set(LANGFILE_FUZZ_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/document)
set(CODEC_FUZZ_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/codec)
set(ATTRIBUTES_FUZZ_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/attributes)

if(LANGCOMPARE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "LANGCOMPARE_FUZZ needs clang: configure with the fuzz preset "
                            "or CMAKE_CXX_COMPILER=clang++")
    endif()
    # The document's own sources, compiled once for both targets with libFuzzer's coverage,
    # rather than linking the library the other programs use, which is not instrumented.
    file(GLOB langfile_fuzz_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/langfile/*.cpp)
    add_library(langfile_fuzz OBJECT ${langfile_fuzz_sources})
    target_include_directories(langfile_fuzz PUBLIC ${PROJECT_SOURCE_DIR}/src
                                                    ${PROJECT_SOURCE_DIR}/src/langfile
                                             PRIVATE ${PROJECT_SOURCE_DIR}/src/langfile/internal)
    # These are langfile's own sources: they reach its internal headers as langfile does.
    target_compile_definitions(langfile_fuzz PRIVATE LANGFILE_INTERNALS)
    target_compile_options(langfile_fuzz PRIVATE -fsanitize=fuzzer-no-link
                                         PUBLIC -fsanitize=address,undefined)
    # The journal's records are checked with zlib's CRC-32, as in langfile.
    find_package(ZLIB REQUIRED)
    target_link_libraries(langfile_fuzz PUBLIC Qt6::Core PkgConfig::UCHARDET ZLIB::ZLIB)

    foreach(name document codec attributes)
        add_executable(fuzz_${name} ${name}_fuzz.cpp)
        target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        target_link_libraries(fuzz_${name} PRIVATE langfile_fuzz)
    endforeach()
    # The fuzz preset builds only these, not the whole program a second time.
    add_custom_target(fuzz_targets DEPENDS fuzz_document fuzz_codec fuzz_attributes)
endif()

if(LANGCOMPARE_TESTS)
    add_executable(replay_document document_fuzz.cpp replay_main.cpp)
    target_link_libraries(replay_document PRIVATE langfile)
    add_test(NAME fuzz_document_corpus COMMAND replay_document ${LANGFILE_FUZZ_CORPUS})
    set_tests_properties(fuzz_document_corpus PROPERTIES ENVIRONMENT "${LANGCOMPARE_TEST_ENV}")

    add_executable(replay_codec codec_fuzz.cpp replay_main.cpp)
    target_link_libraries(replay_codec PRIVATE langfile)
    add_test(NAME fuzz_codec_corpus COMMAND replay_codec ${CODEC_FUZZ_CORPUS})
    set_tests_properties(fuzz_codec_corpus PROPERTIES ENVIRONMENT "${LANGCOMPARE_TEST_ENV}")

    add_executable(replay_attributes attributes_fuzz.cpp replay_main.cpp)
    target_link_libraries(replay_attributes PRIVATE langfile)
    add_test(NAME fuzz_attributes_corpus COMMAND replay_attributes ${ATTRIBUTES_FUZZ_CORPUS})
    # A matcher that backtracks takes minutes on the seeds; a linear one, milliseconds.
    set_tests_properties(fuzz_attributes_corpus PROPERTIES ENVIRONMENT "${LANGCOMPARE_TEST_ENV}"
                                                           TIMEOUT 20)
endif()
