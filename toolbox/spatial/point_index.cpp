/*
 * Builds the k-d tree over the finite points only, remembering each one's place in the full set.
 */
#include "toolbox/spatial/point_index.h"

namespace brackwell {

PointIndex::PointIndex(std::vector<PlanePoint> points)
    : m_points(std::move(points)),
      m_tree(2, m_cloud, nanoflann::KDTreeSingleIndexAdaptorParams(16, nanoflann::KDTreeSingleIndexAdaptorFlags::SkipInitialBuildIndex)) {
    for (size_t i = 0; i < m_points.size(); ++i) {
        const PlanePoint& p = m_points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        m_cloud.pts.push_back(p);
        m_ids.push_back(i);
    }
    // Deferred from the initializer list, where m_cloud was still empty.
    m_tree.buildIndex();
}

}  // namespace brackwell
