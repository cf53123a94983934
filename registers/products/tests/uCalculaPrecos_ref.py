#!/usr/bin/env python3
# The expected values of the price and cost cases of uCalculaPrecos_test.cpp, computed with Python's
# decimal: halves to even, every quotient carried to 10 places, r2/r6/r10 as the rules round, and
# values stored at 4 places and then at their column's scale. Run it and compare its lines with the
# table of the test.
from decimal import Decimal as D, ROUND_HALF_EVEN, getcontext, InvalidOperation, DivisionByZero

getcontext().prec = 50
getcontext().traps[DivisionByZero] = True
getcontext().traps[InvalidOperation] = True

def q(x, n):
    return None if x is None else x.quantize(D(1).scaleb(-n), rounding=ROUND_HALF_EVEN)

def div(a, b):
    if a is None or b is None or b == 0:
        return None
    return q(a / b, 10)

def mul(a, b): return None if a is None or b is None else a * b
def add(a, b): return None if a is None or b is None else a + b
def sub(a, b): return None if a is None or b is None else a - b

def margem(m):  # the margin rule
    if m is None or m == 0: return D(0)
    return m if D(-99999999) < m < D(99999999) else D(0)

def preco(p):  # the price rule
    return p if p is not None and p > 0 else D(0)

def guarda(x, casas):  # stored: 4 places, then the column's scale
    return q(q(x, 4), casas)

C100 = D(100)
out = []
# 1. costs on purchase: R 100, ICMS 18, IPI 5, others 2
T = D(18) + D(5) + D(0) + D(2); R = D(100)
out.append(("custos na compra", guarda(T, 2), guarda(add(R, div(mul(R, T), C100)), 3)))
# 2. cost 125, margin 1 typed 40
c = D(125); p = q(add(c, div(mul(c, D(40)), C100)), 6)
o = q(sub(C100, mul(div(c, p), C100)), 6)
out.append(("margem 1 de 40", guarda(p, 4), guarda(margem(q(o, 6)), 2)))
# 3. stored price 175.01 within the tolerance
p = D("175.01"); o = q(sub(C100, mul(div(c, p), C100)), 6)
out.append(("tolerancia 175,01", guarda(p, 4), guarda(margem(o), 2)))
# 4. cost 10, margin 2 typed 30
c = D(10); p = q(div(c, sub(D(1), div(D(30), C100))), 2)
out.append(("margem 2 de 30", guarda(preco(p), 4), guarda(margem(q(mul(div(sub(p, c), c), C100), 2)), 2)))
# 5. costs on sale, cost 100, T 25, margin 2 typed 15
c = D(100); T = D(25); p = q(div(c, sub(D(1), div(T + D(15), C100))), 6)
m1 = q(mul(div(sub(sub(p, div(mul(p, T), C100)), c), c), C100), 6)
out.append(("custos na venda", guarda(preco(p), 4), guarda(margem(m1), 2)))
# 5b. costs on sale, cost 100, T 25, margin 1 typed 40: the price again from the stored margin 2
c = D(100); T = D(25); p = q(c + div(c * D(40), C100), 6); o = q(sub(C100, mul(div(c, p), C100)), 6)
m2 = guarda(margem(q(o - div(o * T, C100), 6)), 2)
p2 = q(div(c, sub(D(1), div(T + m2, C100))), 6)
out.append(("custos na venda, margem 1", guarda(preco(p2), 4), m2))
# 6. notional cost of 5
p5 = q(D(5) + div(D(5) * D(25), C100), 6); m2 = q(C100 - mul(div(D(5), p5), C100), 6)
p = q(div(D(5), sub(D(1), div(D(20), C100))), 6); m1 = q(mul(div(p - D(5), D(5)), C100), 6)
out.append(("custo ficticio", guarda(m2, 2), guarda(m1, 2)))
# 7. margin 2 of 120 with a cost of 125
c = D(125); p = q(div(c, sub(D(1), div(D(120), C100))), 2)
out.append(("margem 2 de 120", guarda(preco(p), 4), guarda(margem(q(mul(div(sub(p, c), c), C100), 2)), 2)))
# 9. term margin 1 of 10 on a cash price of 100
b = D(100); qq = q(b + div(b * D(10), C100), 2)
out.append(("prazo m1 10", guarda(preco(qq), 3), guarda(margem(q(sub(C100, mul(div(b, qq), C100)), 2)), 2)))
# 10. wholesale margin 2 of 20 on a cost of sale of 125
b = D(125); a = q(div(b, sub(D(1), div(D(20), C100))), 2)
out.append(("atacado m2 20", guarda(preco(a), 3), guarda(margem(q(mul(div(a - b, b), C100), 2)), 2)))
# 11. a new cash price of 200 with the term margin free: term price 110 stays
b = D(200); Q = D(110)
out.append(("prazo livre", guarda(margem(q(sub(C100, mul(div(b, Q), C100)), 2)), 2),
            guarda(margem(q(mul(div(Q - b, b), C100), 2)), 2)))
# 13. cost build-up with a price: costs on purchase R 100, T 10, price 200
c = D(110); p = D(200)
t = q(C100 - mul(div(c, p), C100), 10)
out.append(("montagem com preco", guarda(margem(t), 2), guarda(margem(q(mul(div(p - c, c), C100), 10)), 2)))
# 15. the panel: every rounding to 2 places
c = D(125); p = q(add(c, div(mul(c, D(40)), C100)), 2); o = q(sub(C100, mul(div(c, p), C100)), 2)
out.append(("painel", q(p, 4), q(margem(o), 2)))
# typed price of 250 on a cost of 125: margins follow the price
c = D(125); p = D(250)
out.append(("preco 250", guarda(margem(q(mul(div(p - c, c), C100), 2)), 2), guarda(margem(q(C100 - mul(div(c, p), C100), 6)), 2)))
# a new cash price of 200 with the term margin 1 of 10 kept
b = D(200); qq = q(b + div(b * D(10), C100), 2)
out.append(("prazo fixa", guarda(qq, 3), guarda(margem(q(C100 - mul(div(b, qq), C100), 2)), 2)))
# cost build-up on sale: cost 100, T 25, price 200
c = D(100); p = D(200); T = D(25); t = q(C100 - mul(div(c, p), C100), 10)
out.append(("montagem na venda", guarda(margem(q(t - T, 10)), 2),
            guarda(margem(q(mul(div(p - div(p * T, C100) - c, c), C100), 10)), 2)))
# the panel: 80.5 with margin 1 of 33.3, every rounding to 2 places
c = D("80.5"); p = q(c + div(c * D("33.3"), C100), 2)
out.append(("painel 80,5", q(p, 4), q(margem(q(C100 - mul(div(c, p), C100), 2)), 2)))
# the item rows: a stored price 0.15 away is kept (tolerance 0.20), margin 2 from it
c = D(125); p = D("175.15")
out.append(("item tolerancia", p, q(margem(q(C100 - mul(div(c, p), C100), 2)), 2)))
# the item rows: build-up on sale, cost 80, T 10, price 100
c = D(80); p = D(100); T = D(10); t = q(C100 - mul(div(c, p), C100), 2)
out.append(("item montagem", q(margem(q(t - T, 2)), 2), q(margem(q(mul(div(p - div(p * T, C100) - c, c), C100), 2)), 2)))
for linha in out:
    print(" | ".join(str(x) for x in linha))
