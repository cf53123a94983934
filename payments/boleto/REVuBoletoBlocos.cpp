#include "payments/boleto/REVuBoletoBlocos.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kBloco = std::size_t{2} << 20;

std::size_t Arredonda(std::size_t n, std::size_t a) { return (n + a - 1) / a * a; }

}  // namespace

void AconselhaPaginasGrandes(void* p, std::size_t tamanho) noexcept
{
    const auto inicio = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t de = Arredonda(inicio, kBloco);
    const std::uintptr_t ate = (inicio + tamanho) / kBloco * kBloco;
    if (ate > de)
        ::madvise(reinterpret_cast<void*>(de), ate - de, MADV_HUGEPAGE);
}

// The head of a block, at its start; the slots follow it. A block is aligned to its size, so the
// block of a slot is the slot's address with the low bits cleared.
struct TREVuBlocosDeObjetos::TBloco {
    void* Livre = nullptr;    // a freed slot, which holds the next one
    std::size_t Usados = 0;   // slots handed out from the end of the used part
    std::size_t Vivos = 0;    // slots handed out and not freed
};

TREVuBlocosDeObjetos::TREVuBlocosDeObjetos(std::size_t tamanho)
    : m_tamanho(Arredonda(std::max(tamanho, sizeof(void*)), alignof(std::max_align_t))),
      m_porBloco((kBloco - Arredonda(sizeof(TBloco), alignof(std::max_align_t))) / m_tamanho)
{
}

TREVuBlocosDeObjetos::~TREVuBlocosDeObjetos()
{
    // Objects still alive keep their blocks: the holder lives as long as the program.
}

TREVuBlocosDeObjetos::TBloco* TREVuBlocosDeObjetos::NovoBloco()
{
    // Twice the size, so that an aligned block lies inside; the rest is given back at once.
    void* m = ::mmap(nullptr, 2 * kBloco, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    const auto inicio = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t alinhado = Arredonda(inicio, kBloco);
    if (alinhado > inicio)
        ::munmap(m, alinhado - inicio);
    const std::uintptr_t fim = inicio + 2 * kBloco;
    if (fim > alinhado + kBloco)
        ::munmap(reinterpret_cast<void*>(alinhado + kBloco), fim - alinhado - kBloco);
    void* bloco = reinterpret_cast<void*>(alinhado);
    ::madvise(bloco, kBloco, MADV_HUGEPAGE);
    ++m_blocos;
    return new (bloco) TBloco;
}

void* TREVuBlocosDeObjetos::Aloca()
{
    std::lock_guard<std::mutex> trava(m_mutex);
    if (m_comEspaco.empty())
        m_comEspaco.push_back(NovoBloco());
    TBloco* b = m_comEspaco.back();
    void* p;
    if (b->Livre != nullptr) {
        p = b->Livre;
        b->Livre = *static_cast<void**>(p);
    } else {
        const std::size_t cabeca = Arredonda(sizeof(TBloco), alignof(std::max_align_t));
        p = reinterpret_cast<char*>(b) + cabeca + b->Usados * m_tamanho;
        ++b->Usados;
    }
    ++b->Vivos;
    if (b->Livre == nullptr && b->Usados == m_porBloco)
        m_comEspaco.pop_back();
    return p;
}

void TREVuBlocosDeObjetos::Libera(void* p) noexcept
{
    if (p == nullptr)
        return;
    auto* b = reinterpret_cast<TBloco*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBloco - 1));
    std::lock_guard<std::mutex> trava(m_mutex);
    const bool estavaCheio = b->Livre == nullptr && b->Usados == m_porBloco;
    *static_cast<void**>(p) = b->Livre;
    b->Livre = p;
    --b->Vivos;
    if (estavaCheio)
        m_comEspaco.insert(m_comEspaco.begin(), b);
    // An empty block goes back, but the last one with room is kept for the next object.
    if (b->Vivos == 0 && m_comEspaco.size() > 1)
        Devolve(b);
}

void TREVuBlocosDeObjetos::Devolve(TBloco* b) noexcept
{
    m_comEspaco.erase(std::remove(m_comEspaco.begin(), m_comEspaco.end(), b), m_comEspaco.end());
    b->~TBloco();
    ::munmap(b, kBloco);
    --m_blocos;
}

std::size_t TREVuBlocosDeObjetos::Blocos() const
{
    std::lock_guard<std::mutex> trava(m_mutex);
    return m_blocos;
}
