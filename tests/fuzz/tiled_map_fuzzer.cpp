// Any bytes as a stage map: parsed and read as the game reads a .tmj file. Whatever the input,
// the reader must end with a layout or with named faults, never a crash, a hang or a leak.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/DataError.h"
#include "data/JsonFieldReader.h"
#include "data/TiledStageReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string file = "stages/fuzz.tmj";
  std::vector<DataError> errors;
  if (const auto map = JsonFieldReader::ParseText(text, file, errors)) TiledStageReader::Read(*map, file, errors);
  for (const DataError& error : errors) (void)error.ToString();
  return 0;
}
