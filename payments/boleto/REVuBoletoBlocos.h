#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

// Places objects of one size in blocks of 2 MiB that the kernel may back with huge pages. A return
// file makes its titles by the hundred thousand: from small allocations each of its pages is
// touched (and faulted in) on its own, from these blocks a few hundred times less often. A block
// whose objects are all freed goes back to the system. Safe from several threads.
// Asks the kernel to back the whole 2 MiB pages inside [p, p + tamanho), not yet touched, with huge
// pages: a buffer of many megabytes is then faulted in a page per 2 MiB instead of per 4 KiB. Only
// advice: nothing changes where the system cannot.
void AconselhaPaginasGrandes(void* p, std::size_t tamanho) noexcept;

class TREVuBlocosDeObjetos {
public:
    // Blocks for objects of `tamanho` bytes (at least a pointer's size, rounded up to the largest
    // fundamental alignment).
    explicit TREVuBlocosDeObjetos(std::size_t tamanho);
    ~TREVuBlocosDeObjetos();
    TREVuBlocosDeObjetos(const TREVuBlocosDeObjetos&) = delete;
    TREVuBlocosDeObjetos& operator=(const TREVuBlocosDeObjetos&) = delete;

    // Room for one object; throws std::bad_alloc when the system has no more memory.
    void* Aloca();
    // Gives back room that Aloca returned.
    void Libera(void* p) noexcept;
    // The blocks held now (for tests).
    std::size_t Blocos() const;

private:
    struct TBloco;
    TBloco* NovoBloco();
    void Devolve(TBloco* b) noexcept;

    std::size_t m_tamanho;
    std::size_t m_porBloco;
    mutable std::mutex m_mutex;
    std::vector<TBloco*> m_comEspaco;  // blocks with a free slot, the newest last
    std::size_t m_blocos = 0;
};
