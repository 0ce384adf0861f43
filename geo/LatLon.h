#pragma once

// A point on the Earth in degrees: latitude north positive (-90 to 90), longitude east positive
// (-180 to 180).
struct LatLon {
    double lat = 0;
    double lon = 0;

    friend bool operator==(const LatLon&, const LatLon&) = default;
};
