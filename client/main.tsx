import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { probeWhileOffline } from './api/connectivityProbe';
import { endpoints } from './api/endpoints';
import { apiRequest } from './api/request';
import { App } from './app/App';
// The library's stores join the sign-out reset at start, before any library screen has been opened.
import './library/data/sessionStores';
// The chat store joins likewise, so the realtime channel opens as soon as a session is confirmed.
import './messaging/store/useChatStore';
import './styles/theme.css';

// While offline the service is asked now and then whether it answers again.
probeWhileOffline(() => apiRequest(endpoints.session, { raw: true }));

const container = document.getElementById('root');
if (!container) throw new Error('The page has no #root element');

createRoot(container).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
