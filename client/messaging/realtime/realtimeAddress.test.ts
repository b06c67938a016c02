import { describe, expect, it } from 'vitest';
import { realtimeAddress } from './realtimeAddress';

const https = { protocol: 'https:', host: 'app.example:8443' };
const http = { protocol: 'http:', host: '127.0.0.1:8787' };

describe('realtime address', () => {
  it.each([
    ['/api', https, 'wss://app.example:8443/api/ws'],
    ['/api/', https, 'wss://app.example:8443/api/ws'],
    ['/api', http, 'ws://127.0.0.1:8787/api/ws'],
    ['https://svc.example/service', http, 'wss://svc.example/ws'],
    ['http://127.0.0.1:8787/api?x=1#f', https, 'ws://127.0.0.1:8787/ws'],
    ['HTTPS://svc.example:9000/', http, 'wss://svc.example:9000/ws'],
  ])('%s on %j gives %s', (base, page, expected) => {
    expect(realtimeAddress(base, page)).toBe(expected);
  });

  it.each(['http://', 'https://[bad', 'ftp://svc.example/api'])('%s gives none', (base) => {
    expect(realtimeAddress(base, https)).toBeNull();
  });
});
