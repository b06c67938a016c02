// Renders one screen at a path inside a memory router whose other routes show
// their path, so that tests can read where a screen went and how.
import { render } from '@testing-library/react';
import type { ReactElement } from 'react';
import { createMemoryRouter, RouterProvider } from 'react-router';

const OTHER_PATHS = ['/', '/home', '/login', '/signup', '/forgot-password'];

export function renderScreen(path: string, screen: ReactElement) {
  const screenPath = new URL(path, 'http://test.local').pathname;
  const routes = [
    { path: screenPath, element: screen },
    ...OTHER_PATHS.filter((other) => other !== screenPath).map((other) => ({
      path: other,
      element: <p data-testid="elsewhere">{other}</p>,
    })),
  ];
  const router = createMemoryRouter(routes, { initialEntries: ['/before', path], initialIndex: 1 });
  const view = render(<RouterProvider router={router} />);
  return { ...view, router };
}

/** Where the router is now and whether it got there by replacing the entry. */
export function whereNow(router: ReturnType<typeof createMemoryRouter>) {
  return {
    path: router.state.location.pathname + router.state.location.search,
    action: router.state.historyAction,
  };
}
