# The warnings every target of the project is built with (third-party sources opt out with -w).
# -Wshadow: a local or parameter hiding a member or an outer name is a mix-up waiting to happen.
# -Wdouble-promotion: the game's arithmetic is float end to end; a silent double is a different
# result on another platform.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wdouble-promotion)
if(BD_WERROR)
  add_compile_options(-Werror)
endif()
