# Strict flags for every target of the project, in one place.
add_library(zov_flags INTERFACE)
target_compile_features(zov_flags INTERFACE cxx_std_20)
target_compile_options(zov_flags INTERFACE -Wall -Wextra -Wshadow -Wold-style-cast
                                          -Wnon-virtual-dtor -Woverloaded-virtual -pedantic)
# Qt strings are built from bytes only where the code says which encoding they are in.
target_compile_definitions(zov_flags INTERFACE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
                                               QT_NO_CAST_FROM_BYTEARRAY
                                               QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
if(ZOV_WERROR)
    target_compile_options(zov_flags INTERFACE -Werror)
endif()
if(ZOV_HARDENED)
    target_compile_definitions(zov_flags INTERFACE _GLIBCXX_ASSERTIONS)
endif()
if(ZOV_SANITIZE)
    target_compile_options(zov_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
    target_link_options(zov_flags INTERFACE -fsanitize=address,undefined)
endif()

# A fuzzing build (clang, ZOV_FUZZ) gives the listed libraries the fuzzer's coverage marks and
# the sanitizers, so that the fuzzers are guided by all the core code they exercise and stop at
# the first fault found there; undefined behaviour is fatal, not only printed. Whatever links
# them links the sanitizers' runtime too.
set(ZOV_FUZZ_SANITIZERS address,undefined)
function(zov_instrument_for_fuzzing)
    if(NOT ZOV_FUZZ)
        return()
    endif()
    foreach(library ${ARGN})
        target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link,${ZOV_FUZZ_SANITIZERS}
                                                  -fno-sanitize-recover=undefined)
        target_link_options(${library} INTERFACE -fsanitize=${ZOV_FUZZ_SANITIZERS})
    endforeach()
endfunction()
