#pragma once
// `barrierduel --check-data [--assets DIR]`: validates every tuning asset and stage map and
// prints a short summary (0) or every fault found, one a line (non-zero).
#include <filesystem>
#include <ostream>

int RunCheckData(const std::filesystem::path& assetsDir, std::ostream& out, std::ostream& err);
