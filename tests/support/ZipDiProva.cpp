/*
 * Writes test archives and reads them back with libzip. Writing adds each entry as a folder or as
 * a deflated file taken from memory, then sets its external attributes by type; Unix entries keep
 * their mode in the upper 16 bits. Reading opens the archive with consistency checks, reads every
 * entry by index into a map keyed by name, and also keeps the compression method and compressed
 * size.
 */
#include "support/ZipDiProva.h"

#include <stdexcept>
#include <sys/stat.h>
#include <zip.h>

void creaZipDiProva(const std::string &percorso, const std::vector<VoceDiProva> &voci)
{
    int err = 0;
    zip_t *z = zip_open(percorso.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        throw std::runtime_error("zip_open " + percorso);
    for (const auto &v : voci) {
        zip_int64_t i;
        if (v.tipo == VoceDiProva::Cartella || v.tipo == VoceDiProva::CartellaDos) {
            i = zip_dir_add(z, v.nome.c_str(), 0);
        } else {
            // With freep 0, the source refers to v.dati without taking it over, and libzip reads
            // it only at zip_close, so the entries must stay alive until then.
            zip_source_t *src = zip_source_buffer(z, v.dati.data(), v.dati.size(), 0);
            i = zip_file_add(z, v.nome.c_str(), src, 0);
            // libzip takes the source only when the add succeeds, so a failed add frees it here.
            if (i < 0)
                zip_source_free(src);
            else
                zip_set_file_compression(z, zip_uint64_t(i), ZIP_CM_DEFLATE, 0);
        }
        if (i < 0)
            throw std::runtime_error(std::string("zip add ") + v.nome + ": " + zip_strerror(z));
        switch (v.tipo) {
        case VoceDiProva::File:
            // A file of mode 0644 stores (S_IFREG | 0644) << 16, the type and permission bits in
            // the upper half.
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFREG | v.permessi) << 16);
            break;
        case VoceDiProva::Cartella:
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, ((S_IFDIR | 0755) << 16) | 0x10);
            break;
        case VoceDiProva::Collegamento:
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
            break;
        case VoceDiProva::FileDos:
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_DOS, 0x20);
            break;
        case VoceDiProva::CartellaDos:
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_DOS, 0x10);
            break;
        case VoceDiProva::FileSenzaTipo:
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, v.permessi << 16);
            break;
        case VoceDiProva::FifoUnix:
            zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (S_IFIFO | 0644) << 16);
            break;
        }
    }
    // zip_close writes the archive; if it fails, the handle is still open, so the message is read
    // before zip_discard frees it.
    if (zip_close(z) != 0) {
        const std::string why = zip_strerror(z);
        zip_discard(z);
        throw std::runtime_error("zip_close " + percorso + ": " + why);
    }
}

std::map<std::string, VoceLetta> leggiZipDiProva(const std::string &percorso)
{
    int err = 0;
    zip_t *z = zip_open(percorso.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
    if (!z)
        throw std::runtime_error("cannot open " + percorso);
    std::map<std::string, VoceLetta> voci;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        VoceLetta v;
        v.metodo = st.comp_method;
        v.compressa = st.comp_size;
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f) {
            zip_discard(z);
            throw std::runtime_error("cannot read an entry of " + percorso);
        }
        char buf[4096];
        zip_int64_t r;
        while ((r = zip_fread(f, buf, sizeof buf)) > 0)
            v.dati.append(buf, std::size_t(r));
        zip_fclose(f);
        // A negative read, rather than 0, means the loop stopped on an error instead of at the end
        // of the entry.
        if (r < 0) {
            zip_discard(z);
            throw std::runtime_error("bad entry in " + percorso);
        }
        // With two entries of the same name, the later one replaces the earlier in the map.
        voci[st.name] = v;
    }
    zip_discard(z);
    return voci;
}
