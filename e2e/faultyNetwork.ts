import { startFaultProxy, type FaultProxy } from '../tools/fault-proxy/faultProxy.mjs';
import { RestartableService } from './restartableService';

/**
 * A stand-in of a journey's own with the demo data, reached only through the fault proxy: the page
 * loads from the proxy's origin, so every request, the realtime socket and the media go through it.
 */
export class FaultyNetwork {
  private constructor(
    readonly service: RestartableService,
    readonly proxy: FaultProxy,
  ) {}

  /** The origin the page loads from. */
  get baseURL(): string {
    return this.proxy.origin;
  }

  static async start(servicePort: number, proxyPort: number): Promise<FaultyNetwork> {
    const origin = `http://127.0.0.1:${proxyPort}`;
    const service = new RestartableService(servicePort, { demo: true, allowedOrigins: [origin] });
    await service.start();
    const seed = Number(process.env.VELKO_FAULT_SEED ?? Math.floor(Math.random() * 2 ** 32));
    const proxy = await startFaultProxy({
      upstreamPort: servicePort,
      port: proxyPort,
      seed,
      latencyMs: 40,
      jitterMs: 20,
    });
    // The seed replays the run's draws: VELKO_FAULT_SEED=… runs the journeys again with it.
    console.log(`fault proxy on ${origin}, seed ${seed}`);
    return new FaultyNetwork(service, proxy);
  }

  async dispose(): Promise<void> {
    await this.proxy.close();
    await this.service.dispose();
  }
}
