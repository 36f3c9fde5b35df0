#pragma once
#include <vector>

#include "platform/math/vector3.h"

struct dtCrowdAgent;

namespace mw {

class NavMesh;

// Pushes crowd agents that still overlap after the crowd's step apart, along the mesh surface, and
// stops the part of their velocity that drove them into each other. The crowd's own push is averaged
// over an agent's neighbours and gives way where many press together; this one is not.
class OverlapSolver {
public:
    void Solve(dtCrowdAgent* const* agents, int count, const NavMesh& mesh, int passes);

private:
    void Pass(dtCrowdAgent* const* agents, int count, const NavMesh& mesh);
    // Adds half the overlap of agents i and j to each one's push; false when they do not overlap.
    bool PushApart(const dtCrowdAgent& a, const dtCrowdAgent& b, int i, int j);
    // A grid over the agents' box, cells twice the widest agent: overlapping agents lie in neighbouring
    // cells. Agents are sorted by cell (counting sort), so a row of three cells is one run of agents.
    void SortIntoCells(dtCrowdAgent* const* agents, int count);
    int CellX(const dtCrowdAgent& agent) const;
    int CellZ(const dtCrowdAgent& agent) const;

    float cell_ = 1.0f;  // m
    float minX_ = 0.0f, minZ_ = 0.0f;
    int columns_ = 0, rows_ = 0;
    std::vector<int> cellStart_;  // first entry of each cell in byCell_, one more at the end
    std::vector<int> byCell_;     // agent indices, grouped by cell
    std::vector<int> nextInCell_;  // while sorting: where each cell's next index goes
    std::vector<int> cellOf_;
    std::vector<Vector3> push_;
};

}  // namespace mw
