import '@testing-library/jest-dom/vitest';
import { cleanup } from '@testing-library/react';
import { afterEach } from 'vitest';
import { connectivity, INITIAL_CONNECTIVITY } from '../api/connectivity';

afterEach(() => {
  cleanup();
  window.localStorage.clear();
  connectivity.setState({ ...INITIAL_CONNECTIVITY });
});
