import { lazy, Suspense, type ComponentType, type ReactElement } from 'react';
import { loadCode } from '../shared/requests/loadCode';

/**
 * A route element whose screen is loaded on first visit, so that each screen is its own chunk
 * (fetched again while the network fails it). `exportName` names the screen's export in its module.
 */
export function lazyScreen<K extends string>(
  load: () => Promise<{ [name in K]: ComponentType }>,
  exportName: K,
): ReactElement {
  const Screen = lazy<ComponentType>(async () => ({ default: (await loadCode(load))[exportName] }));
  return (
    <Suspense fallback={null}>
      <Screen />
    </Suspense>
  );
}
