/*
 * Separates overlapping crowd agents in repeated passes. Each pass sorts the agents into a grid,
 * adds up the pushes of all overlapping pairs, and only then moves the agents along the navigation
 * mesh and trims their velocities. The grid and push buffers are members so that their memory is
 * reused; their contents hold for one pass only.
 */
#include "platform/nav/overlap_solver.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/nav/nav_mesh.h"

namespace mw {

namespace {
constexpr int kMaxCells = 1 << 20;  // a crowd spread wider than this many cells gets larger cells
}  // namespace

// Moving one pair apart can press others together, hence several passes. With fewer than two
// agents nothing runs, which SortIntoCells relies on when it reads agents[0].
void OverlapSolver::Solve(dtCrowdAgent* const* agents, int count, const NavMesh& mesh, int passes) {
    for (int pass = 0; pass < passes && count > 1; ++pass) Pass(agents, count, mesh);
}

// Valid only after SortIntoCells and until agents move. The minimum keeps the result inside the
// grid at its far edge.
int OverlapSolver::CellX(const dtCrowdAgent& agent) const {
    return std::min(static_cast<int>((agent.npos[0] - minX_) / cell_), columns_ - 1);
}

int OverlapSolver::CellZ(const dtCrowdAgent& agent) const {
    return std::min(static_cast<int>((agent.npos[2] - minZ_) / cell_), rows_ - 1);
}

void OverlapSolver::SortIntoCells(dtCrowdAgent* const* agents, int count) {
    float widest = 0.0f, maxX = agents[0]->npos[0], maxZ = agents[0]->npos[2];
    minX_ = maxX;
    minZ_ = maxZ;
    for (int i = 0; i < count; ++i) {
        const float* p = agents[i]->npos;
        widest = std::max(widest, agents[i]->params.radius);
        minX_ = std::min(minX_, p[0]);
        maxX = std::max(maxX, p[0]);
        minZ_ = std::min(minZ_, p[2]);
        maxZ = std::max(maxZ, p[2]);
    }
    // The 0.01 avoids dividing by zero when all radii are 0. With a widest radius of 0.5 cells are
    // 1 m, but a crowd spread over 2048 by 2048 m gets √4 = 2 m cells.
    cell_ = std::max({2.0f * widest, 0.01f, std::sqrt((maxX - minX_) * (maxZ - minZ_) / kMaxCells)});
    columns_ = static_cast<int>((maxX - minX_) / cell_) + 1;
    rows_ = static_cast<int>((maxZ - minZ_) / cell_) + 1;
    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    cellOf_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        cellOf_[i] = CellZ(*agents[i]) * columns_ + CellX(*agents[i]);
        ++cellStart_[cellOf_[i] + 1];
    }
    // Turns counts into start positions: cells holding 2, 0 and 1 agents give 0, 2, 0, 1 before
    // and 0, 2, 2, 3 after.
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    byCell_.resize(static_cast<size_t>(count));
    nextInCell_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (int i = 0; i < count; ++i) byCell_[nextInCell_[cellOf_[i]]++] = i;
}

bool OverlapSolver::PushApart(const dtCrowdAgent& a, const dtCrowdAgent& b, int i, int j) {
    float dx = a.npos[0] - b.npos[0], dz = a.npos[2] - b.npos[2];
    float touching = a.params.radius + b.params.radius;
    float distanceSqr = dx * dx + dz * dz;
    // Agents far enough apart in height, such as on two floors, do not push each other.
    if (distanceSqr >= touching * touching ||
        std::fabs(a.npos[1] - b.npos[1]) >= (a.params.height + b.params.height) * 0.5f)
        return false;
    float distance = std::sqrt(distanceSqr);
    // Agents on the same spot have no direction between them, so x is used.
    Vector3 away = distance > 1e-4f ? Vector3(dx, 0, dz) / distance : Vector3(1, 0, 0);
    // Two radii of 0.5 at a distance of 0.8 overlap by 0.2, so each agent gets 0.1.
    Vector3 half = away * ((touching - distance) * 0.5f);
    push_[i] += half;
    push_[j] -= half;
    return true;
}

// Pushes are collected before anyone moves, so every pair is judged by the same positions and the
// grid stays valid.
void OverlapSolver::Pass(dtCrowdAgent* const* agents, int count, const NavMesh& mesh) {
    SortIntoCells(agents, count);
    push_.assign(static_cast<size_t>(count), Vector3());
    bool any = false;
    for (int i = 0; i < count; ++i) {
        int cx = CellX(*agents[i]), cz = CellZ(*agents[i]);
        int left = std::max(cx - 1, 0), right = std::min(cx + 1, columns_ - 1);
        // Cells of a row are consecutive in byCell_, so up to three are read as one run. Taking
        // only j > i handles each pair once.
        for (int z = std::max(cz - 1, 0); z <= std::min(cz + 1, rows_ - 1); ++z)
            for (int k = cellStart_[z * columns_ + left]; k < cellStart_[z * columns_ + right + 1]; ++k)
                if (int j = byCell_[k]; j > i) any |= PushApart(*agents[i], *agents[j], i, j);
    }
    if (!any) return;
    for (int i = 0; i < count; ++i) {
        dtCrowdAgent& a = *agents[i];
        if (push_[i].sqrMagnitude() == 0.0f || a.state != DT_CROWDAGENT_STATE_WALKING) continue;
        Vector3 to = Vector3(a.npos[0], a.npos[1], a.npos[2]) + push_[i];
        // The corridor slides the move along the mesh and may end short of the target, so npos
        // takes the corridor's position and the two stay in agreement.
        a.corridor.movePosition(&to.x, &mesh.query(), &mesh.filter());
        dtVcopy(a.npos, a.corridor.getPos());
        // The contact stops the part of the velocity that drove into the others.
        Vector3 normal = push_[i].normalized(), velocity(a.vel[0], a.vel[1], a.vel[2]);
        float into = Vector3::Dot(velocity, normal);
        // Only motion against the push is removed: velocity (-2, 0, 1) with normal (1, 0, 0)
        // becomes (0, 0, 1).
        if (into < 0.0f) {
            Vector3 kept = velocity - normal * into;
            dtVcopy(a.vel, &kept.x);
        }
    }
}

}  // namespace mw
