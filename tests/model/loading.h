// The model table on a bare core, with files that a test writes as it goes.

#pragma once

#include <gmock/gmock.h>

#include "assets/image.h"
#include "model/model.h"
#include "support/core.h"

class Loading : public testing::Test {
protected:
    Loading()
    {
        R_InitTextures();
        Mod_Init();
    }

    void Write(const std::string& name, const assets::bytes_t& file) const { core.dir.Write("ym1/" + name, file); }

    // Loads the file under a name of its own.
    model_t& Load(const assets::bytes_t& file)
    {
        const std::string name = "model" + std::to_string(files++);
        Write(name, file);
        return *Mod_ForName(name.c_str(), true);
    }

    void ExpectRefused(const assets::bytes_t& file, const std::string& fault) const
    {
        Write("damaged.bin", file);
        EXPECT_EXIT(Mod_ForName("damaged.bin", false), testing::ExitedWithCode(1),
                    testing::AllOf(testing::HasSubstr("damaged.bin"), testing::HasSubstr(fault),
                                   testing::Not(testing::HasSubstr("Sanitizer"))))
            << fault;
    }

    Core core;

private:
    int files = 0;
};

// A picture in which the texel at (x, y) is x + 3 * y, to 8 bits.
inline assets::image_t Slanted(int width, int height)
{
    assets::image_t image{width, height};
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++)
            image.At(x, y) = static_cast<uint8_t>(x + 3 * y);
    }
    return image;
}
