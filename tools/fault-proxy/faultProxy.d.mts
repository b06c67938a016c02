export interface Faults {
  /** Added to every round trip, half on each way (ms). */
  latencyMs: number;
  /** The added round trip varies uniformly within ± this (ms). */
  jitterMs: number;
  /** Cap of each direction of each connection; Infinity for none. */
  bytesPerSecond: number;
  /** Share of connections reset at a random point of a request or an answer. */
  resetRate: number;
  /** Share of connections accepted and never answered. */
  stallRate: number;
}

export interface FaultEvent {
  kind: 'reset' | 'stall' | 'refused' | 'cut' | 'rule';
  connection: number;
  side?: 'request' | 'answer';
  offset?: number;
  rule?: string;
  method?: string;
  path?: string;
}

export interface FaultRule {
  readonly name: string;
  readonly hits: number;
}

export interface FaultStats {
  connections: number;
  resets: number;
  stalls: number;
  refused: number;
  cut: number;
  rules: number;
  open: number;
}

export interface FaultProxy {
  readonly port: number;
  readonly origin: string;
  readonly seed: number;
  readonly pulled: boolean;
  configure(changes: Partial<Faults>): void;
  pull(): void;
  restore(): void;
  rule(rule: {
    method?: string;
    path: string | RegExp;
    fault: 'reset' | 'stall' | 'lose-answer';
    times?: number;
    name?: string;
  }): FaultRule;
  clearRules(): void;
  resetAll(): void;
  stats(): FaultStats;
  close(): Promise<void>;
}

export function startFaultProxy(
  options: {
    upstreamPort: number;
    port?: number;
    seed?: number;
    onEvent?: (event: FaultEvent) => void;
  } & Partial<Faults>,
): Promise<FaultProxy>;
