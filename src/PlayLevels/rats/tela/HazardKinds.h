#pragma once
// Makes the material, hazard and joint kinds known to the object factory, and gives earth cuts
// their crumbs (idempotent).
class HazardKinds {
public:
    static void registerKinds();
};
