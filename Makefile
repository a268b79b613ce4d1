# The two commands of the README: `make run` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
SOURCES = $(shell git ls-files 'src/*.cpp' 'src/*.hpp' 'tests/*.cpp' 'tests/*.hpp' 'bench/*.cpp' 'tools/*.cpp' 'tools/*.hpp' 2>/dev/null)

.PHONY: deps deps-test deps-deb deps-web game build run deb test test-default test-asan test-fuzz test-deb fuzz monkey \
        format-check lint bench bench-peers web web-serve web-test bench-web screenshots clean

# What the game needs (make run), and what the tests need too (make test).
deps:
	@bash scripts/install-deps
deps-test:
	@bash scripts/install-deps test
deps-deb:
	@bash scripts/install-deps deb
deps-web:
	@bash scripts/install-deps web

# The game alone: no tests, no benchmarks.
game: deps
	cmake --preset game >/dev/null
	cmake --build --preset game -j $(JOBS)

run: game
	./build/game/src/app/huroof $(ARGS)

# The Debian package: build/deb/huroof_<version>_<arch>.deb, for `apt-get install ./build/deb/huroof_*.deb`.
deb: deps-deb
	cmake --preset deb >/dev/null
	cmake --build --preset deb -j $(JOBS)
	cpack --preset deb

# Everything, tests and tools included (the default preset).
build: deps-test
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)

test: deps-test format-check test-default test-deb test-asan test-fuzz web-test

test-default: deps-test
	cmake --preset default >/dev/null
	cmake --build --preset default -j $(JOBS)
	ctest --preset default -j $(JOBS)

test-asan: deps-test
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# The package's own tree (installed under /usr, the binary in /usr/games): the test makes the
# package and checks it, or says why it is skipped.
test-deb: deps-test
	cmake --preset deb >/dev/null
	cmake --build --preset deb -j $(JOBS)
	ctest --preset deb

# Each fuzz target briefly, from its seeds (CI); `make fuzz FUZZ_SECONDS=600` for a long run.
FUZZ_SECONDS ?= 10
test-fuzz: deps-test
	JOBS=$(JOBS) bash scripts/fuzz 10

fuzz: deps-test
	JOBS=$(JOBS) bash scripts/fuzz $(FUZZ_SECONDS)

# A long seeded monkey run over every scene: `make monkey MONKEY_EVENTS=1000000 MONKEY_SEED=3`.
MONKEY_EVENTS ?= 200000
MONKEY_SEED ?= 1
monkey: build
	./build/default/tools/huroof_monkey --seed $(MONKEY_SEED) --events $(MONKEY_EVENTS)

format-check:
	@clang-format --dry-run --Werror $(SOURCES) && echo "format: ok"

# clang-tidy runs as the default preset compiles the game's code (HUROOF_TIDY), so `make test`
# gates on it too and an incremental build checks only the files that changed.
lint: format-check build

bench: build
	@for b in build/default/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# Huroof beside other engines drawing the same screen: `make bench-peers PEERS="DIR DIR"`.
bench-peers: deps-test
	bench/compare_peers $(PEERS)

# The game in a browser page, into build/web/ (its libraries built once into build/web-deps/).
web: deps-web
	JOBS=$(JOBS) bash scripts/web/build

# Serves build/web/ on 127.0.0.1: `make web-serve PORT=8080`.
PORT ?= 8080
web-serve: web
	node scripts/web/serve.js --port $(PORT) build/web

# The web build in Debian's headless chromium at a phone's size.
web-test: web
	bash scripts/web/test

# The page's transfer size and first frame beside other engines' web builds of the same screen.
PEERS_WEB ?= ../shared/peers/web
bench-web: web
	bash scripts/web/test --bench $(PEERS_WEB)

clean:
	rm -rf build

# The README's desktop pictures, played again in the headless game (docs/screenshots/).
screenshots: build
	bash scripts/screenshots
