import { lazy, Suspense, type ComponentType, type ReactElement } from 'react';

/**
 * A route element whose screen is loaded on first visit, so that each screen is its own chunk.
 * `exportName` names the screen's export in its module.
 */
export function lazyScreen<K extends string>(
  load: () => Promise<{ [name in K]: ComponentType }>,
  exportName: K,
): ReactElement {
  const Screen = lazy<ComponentType>(async () => ({ default: (await load())[exportName] }));
  return (
    <Suspense fallback={null}>
      <Screen />
    </Suspense>
  );
}
