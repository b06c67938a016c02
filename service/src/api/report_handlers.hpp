/*
 * Declares the report route along with the repository and clock its handler works with.
 */
#pragma once
#include "api/call.hpp"
#include "core/time_format.hpp"
#include "repo/report_repo.hpp"

namespace velko {

struct ReportArea {
  ReportRepo& reports;
  Clock clock;
};

// POST /api/reports/create.
void addReportRoutes(Routes& routes, const ReportArea& area);

}  // namespace velko
