#include "api/app.hpp"

namespace velko {

Routes buildRoutes() {
  Routes routes;
  addSessionRoutes(routes);
  addSignupRoutes(routes);
  addVerifyRoutes(routes);
  addPasswordRoutes(routes);
  addMeRoutes(routes);
  addReportRoutes(routes);
  addTrackRoutes(routes);
  addLibraryRoutes(routes);
  addPlaylistRoutes(routes);
  addAppleRoutes(routes);
  addAppleSearchRoutes(routes);
  addCatalogMarkRoutes(routes);
  addTrendingRoutes(routes);
  addSearchRoutes(routes);
  addDiscoverRoutes(routes);
  addConversationRoutes(routes);
  addMessageRoutes(routes);
  addDevRoutes(routes);
  addMediaRoutes(routes);
  addUploadRoutes(routes);
  return routes;
}

}  // namespace velko
