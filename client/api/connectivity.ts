// Whether the interface can reach the service. Requests report whether they got an answer and the
// realtime channel whether it is open; the listener is offline while requests fail at the network
// level and the channel is down. The first answer, or the channel opening again, ends it: screens
// whose loads failed meanwhile load again then (`regained` counts those moments).
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';

export interface ConnectivityState {
  /** The latest request ended without any answer of the service. */
  requestsFailing: boolean;
  channelOpen: boolean;
  offline: boolean;
  /** How many times the connection came back after being offline. */
  regained: number;
}

export const INITIAL_CONNECTIVITY: ConnectivityState = {
  requestsFailing: false,
  channelOpen: false,
  offline: false,
  regained: 0,
};

export const connectivity = createStore<ConnectivityState>()(() => ({ ...INITIAL_CONNECTIVITY }));

function update(change: Partial<Pick<ConnectivityState, 'requestsFailing' | 'channelOpen'>>): void {
  const held = connectivity.getState();
  const next = { ...held, ...change };
  const offline = next.requestsFailing && !next.channelOpen;
  if (next.requestsFailing === held.requestsFailing && next.channelOpen === held.channelOpen) return;
  connectivity.setState({
    ...next,
    offline,
    regained: held.offline && !offline ? held.regained + 1 : held.regained,
  });
}

/** The service answered a request (any status). */
export function noteAnswer(): void {
  update({ requestsFailing: false });
}

/** A request, or the media, got no answer at all: no network, a reset or a time limit. */
export function noteNetworkFailure(): void {
  update({ requestsFailing: true });
}

/** The realtime channel opened or closed. An open channel is an answer too. */
export function noteChannel(open: boolean): void {
  update(open ? { channelOpen: true, requestsFailing: false } : { channelOpen: false });
}

export function useOffline(): boolean {
  return useStore(connectivity, (state) => state.offline);
}

export function useRegained(): number {
  return useStore(connectivity, (state) => state.regained);
}

/** Calls `listener` each time the connection comes back; returns the unsubscribing. */
export function onRegained(listener: () => void): () => void {
  return connectivity.subscribe((state, previous) => {
    if (state.regained !== previous.regained) listener();
  });
}

/** Resolves when the connection comes back, or after `ms` at the latest. */
export function regainedOrAfter(ms: number): Promise<void> {
  return new Promise((resolve) => {
    const done = () => {
      clearTimeout(timer);
      stop();
      resolve();
    };
    const timer = setTimeout(done, ms);
    const stop = onRegained(done);
  });
}
