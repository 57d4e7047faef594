// Seeded input for the tests that try to take a drawer out of its buffers.

#pragma once

#include <random>

#include "scene.h"

// Numbers of every size, and now and then one that is none.
class WildNumbers {
public:
    double Between(double low, double high) { return std::uniform_real_distribution{low, high}(random); }
    int Below(int count) { return static_cast<int>(random() % count); }

    float Next(double usual_reach)
    {
        constexpr float ODD[] = {NAN, INFINITY, -INFINITY, 3e38f, -1e20f, 3e9f, -1e7f, 1e-30f, 0};
        return Below(30) == 0 ? ODD[Below(std::size(ODD))] : static_cast<float>(Between(-usual_reach, usual_reach));
    }

    vec3_t Vector(double usual_reach) { return {Next(usual_reach), Next(usual_reach), Next(usual_reach)}; }

    camera_t Camera() { return {{}, {Between(-90, 90), Between(0, 360), Between(-20, 20)}, Between(10, 170)}; }

private:
    std::mt19937 random{1};
};
