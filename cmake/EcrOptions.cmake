# Compiler settings shared by every target of the tree: each target links
# ecr_options (PRIVATE), so nothing here reaches a consumer of the installed
# libraries.
add_library(ecr_options INTERFACE)
target_compile_options(ecr_options INTERFACE
    $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wno-missing-field-initializers>
    $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>
    $<$<BOOL:${ECR_WERROR}>:-Werror>)

if(ECR_SANITIZE)
    # GCC's "undefined" leaves out float-cast-overflow: a double converted to
    # an integer it does not fit.
    set(ECR_SANITIZERS address,undefined,float-cast-overflow)
    target_compile_options(ecr_options INTERFACE -fsanitize=${ECR_SANITIZERS}
        -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
    target_link_options(ecr_options INTERFACE -fsanitize=${ECR_SANITIZERS})
endif()

# A static library whose code goes into a shared library with one exported
# entry; ECR_BUILDING_API makes ECR_API export it (dllexport on Windows).
function(ecr_hidden_static_library name)
    set_target_properties(${name} PROPERTIES
        POSITION_INDEPENDENT_CODE ON
        CXX_VISIBILITY_PRESET hidden
        C_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    target_compile_definitions(${name} PRIVATE ECR_BUILDING_API)
endfunction()
