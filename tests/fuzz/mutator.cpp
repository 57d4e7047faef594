/*
 * Makes one changed input out of another for libFuzzer to try. Both entry points draw from a
 * generator started with the given seed, hand part of the inputs on to LLVMFuzzerMutate, and
 * otherwise plant odd numbers themselves. MutateBinary overwrites a single field in place and
 * keeps the size, while MutateText swaps whole numerals and so can change it. The length of the
 * buffer is the most that a result may take.
 */
#include "fuzz/mutator.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t max_size);

namespace {

using random_t = std::mt19937;

// The caller's sign makes the negative ones. 1e-38F and 1e-45F are too small for a normal float,
// and 2147483648 is the first whole number past int32_t.
constexpr float ODD_FLOATS[] = {NAN,  INFINITY, 3.4e38F, 1e30F, 1e19F,  4.3e9F, 2147483648.0F,
                                1e7F, 65536,    32768,   4096,  600,    256,    16,
                                1,    0.5F,     1e-3F,   1e-9F, 1e-38F, 1e-45F, 0};
constexpr int32_t ODD_INTEGERS[] = {0,   1,   2,    3,    4,     15,    16,    17,      64,      127,      128,
                                    255, 256, 1024, 8192, 32767, 32768, 65536, 1 << 24, 1 << 30, INT32_MAX};

// The console reads no exponent and no "nan", but enough digits make an infinity.
constexpr const char* ODD_NUMERALS[] = {"0",
                                        "1",
                                        "2",
                                        "3",
                                        "7",
                                        "10",
                                        "255",
                                        "256",
                                        "599",
                                        "600",
                                        "4096",
                                        "32768",
                                        "0.5",
                                        "0.00001",
                                        "nan",
                                        "inf",
                                        "1e38",
                                        "1e-40",
                                        "1e300",
                                        "9999999",
                                        "0.000000000000000000000000000000000000001",
                                        "1000",
                                        "65536",
                                        "170",
                                        "0x7fffffff",
                                        "2147483648",
                                        "99999999999999999999",
                                        "9999999999999999999999999999999999999999"};

template <typename T, size_t COUNT>
T Pick(const T (&choices)[COUNT], random_t& random)
{
    return choices[random() % COUNT];
}

// Mostly on a multiple of its size from the start, where the fields of files are.
template <typename T>
uint8_t* PlaceFor(std::span<uint8_t> bytes, random_t& random)
{
    // There must be room for one T, or the subtraction wraps; MutateBinary's check against
    // sizeof(float) sees to that, as no wider T is used. With 10 bytes and a T of four, offset is
    // 0 to 6, and three times in four a 6 is moved down to 4.
    const size_t offset = random() % (bytes.size() - sizeof(T) + 1);
    return &bytes[random() % 4 == 0 ? offset : offset - offset % sizeof(T)];
}

template <typename T, typename change_t>
void Change(std::span<uint8_t> bytes, random_t& random, change_t change)
{
    uint8_t* place = PlaceFor<T>(bytes, random);
    T value;
    // The place may be unaligned for T, so the value is copied out and back.
    std::memcpy(&value, place, sizeof value);
    value = static_cast<T>(change(value));
    std::memcpy(place, &value, sizeof value);
}

void ChangeField(std::span<uint8_t> bytes, random_t& random)
{
    const int sign = random() % 3 == 0 ? -1 : 1;
    // A value too wide for its field wraps in Change's cast: 32768 becomes -32768 in an int16_t,
    // and 65536 becomes 0. The 1 taken from half of the negatives turns -127 into -128, and
    // -2147483647 into the least int32_t.
    const auto odd_integer = [&](auto) {
        return sign * int64_t{Pick(ODD_INTEGERS, random)} - (sign < 0 && random() % 2);
    };
    const auto neighbour = [&](int64_t value) { return value + sign * static_cast<int>(1 + random() % 4); };
    switch (random() % 10) {
    case 0:
    case 1:
        return Change<float>(bytes, random, [&](float) { return sign * Pick(ODD_FLOATS, random); });
    case 2:
        return Change<float>(
            bytes, random, [&](float value) { return sign * std::ldexp(value, static_cast<int>(random() % 40) - 12); });
    case 3:
        return Change<int32_t>(bytes, random, odd_integer);
    case 4:
        return Change<int16_t>(bytes, random, odd_integer);
    case 5:
        return Change<int16_t>(bytes, random, neighbour);
    case 6:
    case 7:
        return Change<uint8_t>(bytes, random, neighbour);
    case 8:
        return Change<uint8_t>(bytes, random, [&](int) { return random(); });
    default: // another field's value is often one that passes the checks
        // The two places may overlap, which memmove allows.
        std::memmove(PlaceFor<int16_t>(bytes, random), PlaceFor<int16_t>(bytes, random), sizeof(int16_t));
    }
}

} // namespace

// Moving bytes spoils a file's offsets, so most changes leave them where they are.
size_t MutateBinary(std::span<uint8_t> buffer, size_t size, unsigned seed)
{
    random_t random{seed};
    if (size < sizeof(float) || random() % 4 == 0)
        return LLVMFuzzerMutate(buffer.data(), size, buffer.size());
    ChangeField(buffer.first(size), random);
    return size;
}

size_t MutateText(std::span<uint8_t> buffer, size_t size, unsigned seed)
{
    random_t random{seed};
    // An empty text has to go this way, since the remainder by text.size() below would divide by
    // zero.
    if (size == 0 || random() % 2 == 0)
        return LLVMFuzzerMutate(buffer.data(), size, buffer.size());

    std::string text{buffer.begin(), buffer.begin() + size};
    for (int count = 1 + random() % 4; count > 0; count--) {
        const size_t digit = text.find_first_of("0123456789", random() % text.size());
        if (digit == std::string::npos)
            continue;
        // Where the numeral opens the text, find_last_not_of returns npos, and adding 1 wraps that
        // to 0. In "fov -90;" the digit at 5 gives start 4 and end 7, so "-90" is replaced as a
        // whole.
        const size_t start = text.find_last_not_of("-.0123456789", digit) + 1;
        // For a numeral that closes the text this is npos, and replace then stops at the last
        // character.
        const size_t end = text.find_first_not_of("-.0123456789", digit);
        text.replace(start, end - start, (random() % 3 == 0 ? "-" : "") + std::string{Pick(ODD_NUMERALS, random)});
    }
    // The text may have outgrown the buffer, so copy cuts it to fit and returns the count that it
    // wrote.
    return text.copy(reinterpret_cast<char*>(buffer.data()), buffer.size());
}
