// Whole reads and writes on a file descriptor: a short transfer or an
// interrupted call goes on until everything is moved or the system refuses.
#pragma once

#include <cstddef>
#include <string>

namespace vlm {

// Writes all `n` bytes at the descriptor's position. False with the errno in
// `err` (ENOSPC when the system takes nothing more).
bool WriteAll(int fd, const char* p, std::size_t n, int& err);

// Reads the whole content of a regular file from its start, whatever the
// descriptor's position. False with the errno in `err`.
bool ReadWhole(int fd, std::string& content, int& err);

} // namespace vlm
