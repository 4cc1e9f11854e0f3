// A copy of some bytes in a heap block of exactly their size. A vector may have spare capacity
// behind its last byte, where a decoder reading one byte too far goes unnoticed; behind this
// block AddressSanitizer stops it at once.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

class ExactBytes {
  public:
    explicit ExactBytes(const std::vector<unsigned char>& bytes)
        : size_(bytes.size()), data_(new unsigned char[bytes.size()]) {
        if (size_ > 0)
            std::memcpy(data_.get(), bytes.data(), size_);
    }
    const unsigned char* data() const { return data_.get(); }
    std::size_t size() const { return size_; }

  private:
    std::size_t size_;
    std::unique_ptr<unsigned char[]> data_;
};
