#pragma once
// Little-endian fields of a binary spectrum file, read only where the file has them: every read
// of a layout reader is preceded by Has(), and a read past the end gives 0 rather than touching
// memory beyond the file.
#include <QByteArrayView>
#include <cstdint>
#include <cstring>

class BinaryBytes {
public:
    explicit BinaryBytes(QByteArrayView bytes) : bytes_(bytes) {}

    uint64_t Size() const { return static_cast<uint64_t>(bytes_.size()); }
    // Whether the bytes [offset, offset + count) lie in the file; no overflow for any values.
    bool Has(uint64_t offset, uint64_t count) const { return offset <= Size() && count <= Size() - offset; }

    uint16_t U16(uint64_t offset) const { return static_cast<uint16_t>(Unsigned(offset, 2)); }
    int16_t I16(uint64_t offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(uint64_t offset) const { return static_cast<uint32_t>(Unsigned(offset, 4)); }
    int32_t I32(uint64_t offset) const { return static_cast<int32_t>(U32(offset)); }
    uint64_t U64(uint64_t offset) const { return Unsigned(offset, 8); }
    int64_t I64(uint64_t offset) const { return static_cast<int64_t>(U64(offset)); }
    float F32(uint64_t offset) const {
        const uint32_t bits = U32(offset);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // `count` bytes as they are, or nothing where the file ends before them.
    QByteArrayView Chars(uint64_t offset, uint64_t count) const {
        return Has(offset, count)
                   ? bytes_.sliced(static_cast<qsizetype>(offset), static_cast<qsizetype>(count))
                   : QByteArrayView();
    }

private:
    QByteArrayView bytes_;

    uint64_t Unsigned(uint64_t offset, unsigned count) const {
        if (!Has(offset, count))
            return 0;
        uint64_t value = 0;
        for (unsigned i = 0; i < count; ++i)
            value |=
                static_cast<uint64_t>(static_cast<unsigned char>(bytes_[static_cast<qsizetype>(offset + i)]))
                << (8 * i);
        return value;
    }
};
