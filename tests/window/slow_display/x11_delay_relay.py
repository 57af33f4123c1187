#!/usr/bin/env python3
"""An X display that answers late: a relay between X clients and a real X
server that holds back everything the server sends by a set delay, as a slow
network link (ssh -X over a long distance) does. What the clients send goes
through at once, so every round trip takes the delay longer.

    x11_delay_relay.py DISPLAY_NUMBER SERVER_SOCKET DELAY_MS

Listens on /tmp/.X11-unix/X<DISPLAY_NUMBER> (clients use DISPLAY=:<number>)
and connects each client to SERVER_SOCKET (the real server's Unix socket).
Prints "ready" once it listens; ends on SIGTERM and removes its socket.
"""
import asyncio
import os
import signal
import sys


async def pipe_now(reader, writer):
    try:
        while data := await reader.read(65536):
            writer.write(data)
            await writer.drain()
    except (ConnectionError, OSError):
        pass
    finally:
        writer.close()


async def pipe_late(reader, writer, delay_s):
    """Each piece read is written delay_s after it arrived, in order."""
    loop = asyncio.get_running_loop()
    pieces = asyncio.Queue()

    async def send():
        try:
            while (piece := await pieces.get()) is not None:
                due, data = piece
                wait = due - loop.time()
                if wait > 0:
                    await asyncio.sleep(wait)
                writer.write(data)
                await writer.drain()
        except (ConnectionError, OSError):
            pass
        finally:
            writer.close()

    sender = asyncio.create_task(send())
    try:
        while data := await reader.read(65536):
            pieces.put_nowait((loop.time() + delay_s, data))
    except (ConnectionError, OSError):
        pass
    pieces.put_nowait(None)
    await sender


async def main():
    number, server_socket, delay_ms = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
    path = f"/tmp/.X11-unix/X{number}"

    async def on_client(client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_unix_connection(server_socket)
        except OSError:
            client_writer.close()
            return
        await asyncio.gather(pipe_now(client_reader, server_writer),
                             pipe_late(server_reader, client_writer, delay_ms / 1000))

    os.makedirs("/tmp/.X11-unix", exist_ok=True)
    server = await asyncio.start_unix_server(on_client, path)
    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for sig in (signal.SIGTERM, signal.SIGINT):
        loop.add_signal_handler(sig, stop.set)
    print("ready", flush=True)
    await stop.wait()
    try:
        os.unlink(path)
    except OSError:
        pass
    os._exit(0)  # the connections still open end with the process


asyncio.run(main())
