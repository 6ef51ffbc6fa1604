// Spatial geometry of the branch turtle: a vector, a bounding box and a turtle frame, all doubles.
#pragma once

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vec3& operator+=(const Vec3& v) {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    friend Vec3 operator+(Vec3 a, const Vec3& b) { return a += b; }
    friend Vec3 operator*(double k, const Vec3& v) { return {k * v.x, k * v.y, k * v.z}; }
    friend Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

// An axis whose minimum exceeds its maximum is empty and takes the first value added as both ends.
struct Box3 {
    Vec3 min{1.0, 1.0, 1.0};
    Vec3 max{-1.0, -1.0, -1.0};

    void Add(const Vec3& p) {
        AddToAxis(min.x, max.x, p.x);
        AddToAxis(min.y, max.y, p.y);
        AddToAxis(min.z, max.z, p.z);
    }

  private:
    static void AddToAxis(double& lo, double& hi, double v) {
        if (lo > hi) {
            lo = hi = v;
            return;
        }
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
};

// Four rows: the local x axis (the heading), the local y and z axes, and a translation row.
struct Affine3 {
    Vec3 x{1.0, 0.0, 0.0};
    Vec3 y{0.0, 1.0, 0.0};
    Vec3 z{0.0, 0.0, 1.0};
    Vec3 t{};

    // About the local z axis: x becomes c·x + s·y, y becomes −s·x + c·y.
    void RotateXY(double c, double s) {
        const Vec3 h = x;
        x = c * h + s * y;
        y = (-s) * h + c * y;
    }
    // About the local y axis: x becomes c·x − s·z, z becomes s·x + c·z.
    void RotateXZ(double c, double s) {
        const Vec3 h = x;
        x = c * h - s * z;
        z = s * h + c * z;
    }
};
