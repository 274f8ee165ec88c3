# Writes a C++ source that registers one resource file (called by quorm_add_resources).
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" len)
math(EXPR size "${len} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){24})" "\\1\n  " bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
"// Generated from ${NAME}; do not edit.
#include \"ui/Registry.h\"
namespace {
const unsigned char kData[] = {
  ${bytes}0x00};
const bool kRegistered = [] {
  RegisterResource(\"${NAME}\", String(reinterpret_cast<const char*>(kData), ${size}));
  return true;
}();
}  // namespace
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
