import { useEffect, useState } from 'react';
import { createRequestScope, type RequestScope } from './requestScope';

/**
 * A request scope that lives as long as the screen: every turn still running when the screen
 * closes is ended, so no answer reaches a screen that is gone.
 */
export function useRequestScope(): RequestScope {
  const [scope] = useState(createRequestScope);
  useEffect(() => () => scope.reset(), [scope]);
  return scope;
}
