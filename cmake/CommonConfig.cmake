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
