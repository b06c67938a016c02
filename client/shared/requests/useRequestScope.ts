import { useEffect, useState } from 'react';
import { createRequestScope, type RequestScope } from './requestScope';

/**
 * A request scope that lives as long as the screen: every turn still running when the screen
 * closes is ended, so no answer reaches a screen that is gone, and none starts there afterwards.
 */
export function useRequestScope(): RequestScope {
  const [scope] = useState(createRequestScope);
  useEffect(() => {
    // Opened again when a screen comes back after a trial close (React's strict mode does that).
    scope.open();
    return () => scope.close();
  }, [scope]);
  return scope;
}
